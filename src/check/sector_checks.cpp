/*
 * Checks each sector's run of walls, given by wallptr and wallnum, and its slope settings. The run
 * is tested for its length, for staying within the map's walls, for sharing walls with another
 * sector and for following on from the sector before. The slope check compares each plane's stat
 * with its heinum. Each check is a separate pass over the sectors, and a sector may be reported by
 * more than one of them.
 */
#include <string>

#include "check/checks.h"
#include "fields/game_values.h"
#include "fields/record_fields.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

// Bit 1 of a ceiling's or floor's stat: the plane slopes by its heinum.
constexpr std::int64_t kSlopedBit = 2;

}  // namespace

void NoPolygon(const MapFields& map, Findings& findings) {
    const Field& wallnum = Sectors().wallnum;
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        // Counts of 0, 1 and below go here; exactly 2 is left to TwoWalls, so a sector gets one of
        // the two findings.
        if (map.Value(wallnum, sector) < 2) {
            findings.Add(FieldSubject(map, wallnum, sector), "walls make no sector");
        }
    }
}

void TwoWalls(const MapFields& map, Findings& findings) {
    const Field& wallnum = Sectors().wallnum;
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        if (map.Value(wallnum, sector) == 2) {
            findings.Add(FieldSubject(map, wallnum, sector),
                         "walls enclose nothing: a sector needs 3");
        }
    }
}

void WallsOutside(const MapFields& map, Findings& findings) {
    const SectorFields& fields = Sectors();
    const std::int64_t walls = map.Count(Wall);
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const std::int64_t first = map.Value(fields.wallptr, sector);
        const std::int64_t count = map.Value(fields.wallnum, sector);
        // The start is tested first, and a bad one is reported alone, since the end of the run
        // would tell nothing more.
        if (first < 0 || first >= walls) {
            // Walls count from 0, so a start equal to the wall count is already outside.
            findings.Add(FieldSubject(map, fields.wallptr, sector),
                         "is not a wall of the map's " + std::to_string(walls));
        } else if (first + count > walls) {
            // The run may end exactly at the last wall: of 100 walls, 2 from wall 98 pass as 98 +
            // 2 is 100, and 3 from there are reported.
            findings.Add(FieldSubject(map, fields.wallnum, sector),
                         "walls from wall " + std::to_string(first) + " run past the map's " +
                             std::to_string(walls));
        }
    }
}

void WallsOverlap(const MapFields& map, Findings& findings) {
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const MapFields::WallRange walls = map.WallsOf(sector);
        for (std::int32_t wall = walls.first; wall < walls.end; ++wall) {
            // SectorOfWall names one sector for each wall, so where runs overlap, the sector that
            // is not named is the one to be reported, with the named one as the other side.
            const std::int32_t owner = map.SectorOfWall(wall);
            if (owner != sector) {
                findings.Add(FieldSubject(map, Sectors().wallptr, sector),
                             "makes wall " + std::to_string(wall) + " this sector's and sector " +
                                 std::to_string(owner) + "'s",
                             FieldSubject(map, Sectors().wallptr, owner));
                // One finding per sector is enough; the rest of a long overlap would repeat it for
                // every wall.
                break;
            }
        }
    }
}

// The engine takes a sector's walls to follow the walls of the sector before it.
void WallsNotInOrder(const MapFields& map, Findings& findings) {
    const SectorFields& fields = Sectors();
    std::int64_t expected = 0;
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const std::int64_t first = map.Value(fields.wallptr, sector);
        if (first != expected) {
            findings.Add(FieldSubject(map, fields.wallptr, sector),
                         "is not where the walls of the sectors before it end (" +
                             std::to_string(expected) + ")");
        }
        // Counts on from where this sector really starts, not from where it should have, so one
        // gap is reported once. With starts 0, 4, 10 and 14 and 4 walls each, the third sector is
        // reported against 8, and the fourth, expected at 14, passes.
        expected = first + map.Value(fields.wallnum, sector);
    }
}

void SlopeBitDisagrees(const MapFields& map, Findings& findings) {
    const SectorFields& fields = Sectors();
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        // The ceiling and the floor go through the same test, each stat paired with its own
        // heinum.
        for (const auto& [stat, heinum] : {std::pair{&fields.ceilingstat, &fields.ceilingheinum},
                                           std::pair{&fields.floorstat, &fields.floorheinum}}) {
            const bool sloped = (map.Value(*stat, sector) & kSlopedBit) != 0;
            const std::int64_t slope = map.Value(*heinum, sector);
            // Both sides are yes or no: the slope bit, and a heinum other than 0. They agree for a
            // flat plane without the bit and for a slope with it, and either mix is reported on
            // the heinum.
            if (sloped != (slope != 0)) {
                findings.Add(
                    FieldSubject(map, *heinum, sector),
                    sloped ? "is flat, but " + std::string(stat->Name()) + " has the slope bit"
                           : "is a slope, but " + std::string(stat->Name()) +
                                 " has no slope bit: the game draws it flat");
            }
        }
    }
}

}  // namespace tessary::check::checks
