/*
 * Tests a map's wall records: that walls belong to sectors, that point2 links them into closed
 * loops within a sector, and that nextwall and nextsector agree with each other and with the walls
 * they name. Each check reads the map, adds to the findings and keeps nothing between calls, so
 * the checks don't rely on one another's results. A stored link can hold any value, so it is
 * tested against the map or the sector before it serves as an index. Walls that fail such a test
 * are passed over there, as another check reports the bad link itself.
 */
#include <string>
#include <vector>

#include "check/checks.h"
#include "fields/record_fields.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

std::string WallCount(const MapFields& map) {
    return std::to_string(map.Count(Wall));
}

}  // namespace

// Point2OutsideSector and PortalIntoOwnSector pass over these walls, as they have no sector to
// compare with.
void WallOfNoSector(const MapFields& map, Findings& findings) {
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        if (map.SectorOfWall(wall) < 0) {
            findings.Add(RecordSubject(Wall, wall), "belongs to no sector");
        }
    }
}

void Point2OutsideSector(const MapFields& map, Findings& findings) {
    const Field& point2 = Walls().point2;
    const Column& nexts = map.Values(point2);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int32_t sector = map.SectorOfWall(wall);
        const std::int64_t next = nexts[wall];
        // The sector is tested first, as WallsOf needs a real one. The link must stay among the
        // sector's own walls, so a point2 naming an existing wall of another sector is reported
        // too.
        if (sector >= 0 && !map.WallsOf(sector).Holds(next)) {
            findings.Add(FieldSubject(map, point2, wall),
                         "is not a wall of its sector " + std::to_string(sector));
        }
    }
}

// Each loop of a sector's walls runs from a wall along point2 back to it, without leaving the
// sector's walls or meeting another loop. Each wall is followed once for each sector whose walls
// include it.
void LoopNotClosed(const MapFields& map, Findings& findings) {
    const Column& point2 = map.Values(Walls().point2);
    // For each wall, the sector it was last followed for, -1 for none. Keeping the sector rather
    // than a flag lets a wall that two sectors include be followed again for the second without
    // clearing the table.
    std::vector<std::int32_t> followedFor(static_cast<std::size_t>(map.Count(Wall)), -1);
    const auto followed = [&](std::int64_t wall, std::int32_t sector) {
        return followedFor[static_cast<std::size_t>(wall)] == sector;
    };
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const MapFields::WallRange walls = map.WallsOf(sector);
        for (std::int32_t start = walls.first; start < walls.end; ++start) {
            if (followed(start, sector)) {
                continue;
            }
            std::int64_t wall = start;
            // The start is marked before the test, so coming back to it ends the walk. Each pass
            // marks a wall not yet followed for this sector, so the walk ends even when the links
            // never close, and point2 is read only for walls the sector holds.
            do {
                followedFor[static_cast<std::size_t>(wall)] = sector;
                wall = point2[wall];
            } while (walls.Holds(wall) && !followed(wall, sector));
            // The walk ends back at its start (closed), outside the sector (left to
            // Point2OutsideSector), or at another followed wall, which is the fault reported here.
            // With walls 0 to 2 and point2 of 1, 2 and 1, the walk from 0 marks 0, 1 and 2, then
            // meets 1 again: wall 0 is reported as running into wall 1.
            if (wall != start && walls.Holds(wall)) {
                findings.Add(RecordSubject(Wall, start),
                             "starts a loop of sector " + std::to_string(sector) +
                                 " that never comes back to it (it runs into wall " +
                                 std::to_string(wall) + ")");
            }
        }
    }
}

void ZeroLengthWall(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    const Column& point2 = map.Values(fields.point2);
    const Column& x = map.Values(fields.x);
    const Column& y = map.Values(fields.y);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int64_t next = point2[wall];
        // A link outside the map has no end point to read, and a wall linked to itself would
        // always compare equal.
        if (!map.Holds(Wall, next) || next == wall) {
            continue;
        }
        if (x[wall] == x[next] && y[wall] == y[next]) {
            findings.Add(FieldSubject(map, fields.point2, wall),
                         "starts where the wall does: the wall has no length");
        }
    }
}

// Only the upper end is tested, as a negative link stands for none. In a map of 10 walls, a
// nextwall of 9 passes and 10 is reported.
void NextOutOfRange(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    const Column& nextwalls = map.Values(fields.nextwall);
    const Column& nextsectors = map.Values(fields.nextsector);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        if (nextwalls[wall] >= map.Count(Wall)) {
            findings.Add(FieldSubject(map, fields.nextwall, wall),
                         "is not a wall of the map's " + WallCount(map));
        }
        if (nextsectors[wall] >= map.Count(Sector)) {
            findings.Add(FieldSubject(map, fields.nextsector, wall),
                         "is not a sector of the map's " + std::to_string(map.Count(Sector)));
        }
    }
}

// The engine asks whether a link is below 0, so any negative value stands for none.
void NextBelowNone(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    for (const Field* next : {&fields.nextwall, &fields.nextsector}) {
        const Column& values = map.Values(*next);
        for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
            if (values[wall] < -1) {
                findings.Add(FieldSubject(map, *next, wall), "stands for none, as -1 does");
            }
        }
    }
}

// Only the signs are compared, so any negative value counts as none. The finding goes to the field
// that names nothing: with nextwall 12 and nextsector -1, it is nextsector's.
void PortalHalfSet(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    const Column& nextwalls = map.Values(fields.nextwall);
    const Column& nextsectors = map.Values(fields.nextsector);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const bool toWall = nextwalls[wall] >= 0;
        const bool toSector = nextsectors[wall] >= 0;
        if (toWall != toSector) {
            findings.Add(FieldSubject(map, toWall ? fields.nextsector : fields.nextwall, wall),
                         toWall ? "names no sector, but nextwall names a wall"
                                : "names no wall, but nextsector names a sector");
        }
    }
}

void PortalIntoOwnSector(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    const Column& nextwalls = map.Values(fields.nextwall);
    const Column& nextsectors = map.Values(fields.nextsector);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int32_t sector = map.SectorOfWall(wall);
        // Without this, a nextsector of -1 could equal the negative result that stands for no
        // sector, and a plain wall would be reported.
        if (sector < 0) {
            continue;
        }
        if (nextsectors[wall] == sector) {
            findings.Add(FieldSubject(map, fields.nextsector, wall), "is the wall's own sector");
        }
        if (map.WallsOf(sector).Holds(nextwalls[wall])) {
            findings.Add(FieldSubject(map, fields.nextwall, wall),
                         "is a wall of the wall's own sector " + std::to_string(sector));
        }
    }
}

void NextwallOutsideNextsector(const MapFields& map, Findings& findings) {
    const WallFields& fields = Walls();
    const Column& nextwalls = map.Values(fields.nextwall);
    const Column& nextsectors = map.Values(fields.nextsector);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int64_t nextwall = nextwalls[wall];
        const std::int64_t nextsector = nextsectors[wall];
        // Both links must exist to be compared. Those too high are reported by NextOutOfRange, and
        // a negative one beside a set one by PortalHalfSet; two negative ones are just a wall
        // without a portal.
        if (!map.Holds(Wall, nextwall) || !map.Holds(Sector, nextsector)) {
            continue;
        }
        const auto sector = static_cast<std::int32_t>(nextsector);
        if (!map.WallsOf(sector).Holds(nextwall)) {
            findings.Add(FieldSubject(map, fields.nextwall, wall),
                         "is not one of nextsector " + std::to_string(nextsector) + "'s walls",
                         RecordSubject(Sector, sector));
        }
    }
}

// Two walls of a portal must name each other. If wall 3 names 8, but 8 names 5 and 5 names none,
// then 3 and 8 each get a finding, and 5 gets none.
void NextwallNotBack(const MapFields& map, Findings& findings) {
    const Field& nextwall = Walls().nextwall;
    const Column& nextwalls = map.Values(nextwall);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int64_t other = nextwalls[wall];
        if (map.Holds(Wall, other) && nextwalls[other] != wall) {
            const Subject back = FieldSubject(map, nextwall, static_cast<std::int32_t>(other));
            findings.Add(FieldSubject(map, nextwall, wall),
                         "does not point back (" + Describe(back) + ")", back);
        }
    }
}

void NextwallClaimedTwice(const MapFields& map, Findings& findings) {
    const Field& nextwall = Walls().nextwall;
    const Column& nextwalls = map.Values(nextwall);
    // For each wall, the first wall whose nextwall names it, -1 while there is none.
    std::vector<std::int32_t> firstClaim(static_cast<std::size_t>(map.Count(Wall)), -1);
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        const std::int64_t other = nextwalls[wall];
        if (!map.Holds(Wall, other)) {
            continue;
        }
        std::int32_t& claim = firstClaim[static_cast<std::size_t>(other)];
        // The first claim is kept and later ones are reported against it. If walls 2, 5 and 9 all
        // name 7, then 5 and 9 get a finding, both naming wall 2.
        if (claim < 0) {
            claim = wall;
        } else {
            const Subject earlier = FieldSubject(map, nextwall, claim);
            findings.Add(FieldSubject(map, nextwall, wall),
                         "is claimed by wall " + std::to_string(claim) + " too", earlier);
        }
    }
}

}  // namespace tessary::check::checks
