/*
 * Tests a map's sprite records and adds a finding for each value that breaks a rule. Every check
 * has the same shape: it takes the columns it needs from the map, walks the sprites from 0 to the
 * count, and names the field and sprite in what it adds. The checks share no state and leave the
 * map as it is, so none depends on another having run. Where one needs a usable value, it tests
 * for it and skips the sprite, leaving the bad value to the check for that field. Only the test of
 * a sprite against its sector's walls needs geometry, which comes from PointInSector and
 * NearSectorEdge.
 */
#include <cstdlib>
#include <string>

#include "check/checks.h"
#include "check/sector_shape.h"
#include "fields/game_values.h"
#include "fields/record_fields.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

// Bits 4 and 5 of a sprite's cstat: how it is aligned (facing, wall, floor); both set is none.
constexpr std::int64_t kAlignmentBits = 0x30;
// Compared after masking with kAlignmentBits, so other bits don't matter: 0x11 masks to 0x10 and
// is wall-aligned, while 0x30 keeps both bits and is not.
constexpr std::int64_t kWallAligned = 0x10;

// How far beyond its sector's edge a wall-aligned sprite may stand and still be on its wall: the
// editors leave decals a unit or a few off the wall's line, as they round its position.
constexpr std::int64_t kWallSpriteReach = 4;

std::string SectorCount(const MapFields& map) {
    return std::to_string(map.Count(Sector));
}

}  // namespace

void SectnumOutOfRange(const MapFields& map, Findings& findings) {
    const Field& sectnum = Sprites().sectnum;
    const Column& sectors = map.Values(sectnum);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        if (!map.Holds(Sector, sectors[sprite])) {
            findings.Add(FieldSubject(map, sectnum, sprite),
                         "is not a sector of the map's " + SectorCount(map));
        }
    }
}

// Lists count from 0, so kStatusLists itself is already out of range, and the message gives the
// last list as one less.
void StatnumOutOfRange(const MapFields& map, Findings& findings) {
    const Field& statnum = Sprites().statnum;
    const Column& values = map.Values(statnum);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const std::int64_t value = values[sprite];
        if (value < 0 || value >= fields::kStatusLists) {
            findings.Add(FieldSubject(map, statnum, sprite),
                         "is outside the game's status lists 0 to " +
                             std::to_string(fields::kStatusLists - 1));
        }
    }
}

void PicnumOutOfRange(const MapFields& map, Findings& findings) {
    const Field& picnum = Sprites().picnum;
    const Column& values = map.Values(picnum);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const std::int64_t value = values[sprite];
        if (value < 0 || value >= fields::kPortTiles) {
            findings.Add(
                FieldSubject(map, picnum, sprite),
                "is outside the game's tiles 0 to " + std::to_string(fields::kPortTiles - 1));
        }
    }
}

// The upper bound keeps this apart from PicnumOutOfRange: a picnum of kPortTiles or more is
// reported there and not here, so no sprite gets both findings.
void PicnumBeyondOriginal(const MapFields& map, Findings& findings) {
    const Field& picnum = Sprites().picnum;
    const Column& values = map.Values(picnum);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const std::int64_t value = values[sprite];
        if (value >= fields::kOriginalTiles && value < fields::kPortTiles) {
            findings.Add(FieldSubject(map, picnum, sprite),
                         "is beyond the original game's " + std::to_string(fields::kOriginalTiles) +
                             " tiles");
        }
    }
}

// The axes are tested one by one, so a sprite can get two findings. A coordinate of exactly
// kMapEdge, on either side of 0, still passes.
void BeyondMapEdge(const MapFields& map, Findings& findings) {
    // This local doesn't hide the namespace of the same name: a name before :: is looked up among
    // namespaces and types only, so fields::kMapEdge below still works.
    const SpriteFields& fields = Sprites();
    const Column& x = map.Values(fields.x);
    const Column& y = map.Values(fields.y);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        for (const auto& [axis, values] : {std::pair{&fields.x, &x}, std::pair{&fields.y, &y}}) {
            if (std::abs((*values)[sprite]) > fields::kMapEdge) {
                findings.Add(FieldSubject(map, *axis, sprite),
                             "is beyond the map's edge at " + std::to_string(fields::kMapEdge));
            }
        }
    }
}

// Markers are left out: they are points a sector moves by, and often stand outside it; and so
// are wall-aligned sprites just beyond the sector's edge, which stand on their wall.
void OutsideItsSector(const MapFields& map, Findings& findings) {
    const SpriteFields& fields = Sprites();
    const Column& sectors = map.Values(fields.sectnum);
    const Column& cstats = map.Values(fields.cstat);
    const Column& statnums = map.Values(fields.statnum);
    const Column& xs = map.Values(fields.x);
    const Column& ys = map.Values(fields.y);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const std::int64_t sector = sectors[sprite];
        // A sprite without a real sector has no walls to be tested against, and SectnumOutOfRange
        // reports it. This must come before the cast to 32 bits below, which relies on the value
        // being a sector of the map.
        if (!map.Holds(Sector, sector) || statnums[sprite] == fields::kStatMarker) {
            continue;
        }
        const std::int64_t x = xs[sprite];
        const std::int64_t y = ys[sprite];
        const auto sectorIndex = static_cast<std::int32_t>(sector);
        // The distance is measured only for wall-aligned sprites. One 3 units off the nearest wall
        // has a squared distance of 9, within 4 squared, 16, and is let through; one 5 units off
        // has 25 and is not.
        const bool onItsWall = (cstats[sprite] & kAlignmentBits) == kWallAligned &&
                               NearSectorEdge(map, sectorIndex, x, y, kWallSpriteReach);
        // The result has three states, and an empty optional doesn't equal false, so a sector
        // whose walls can't be followed gives no finding here. Writing ! before the call would
        // test for emptiness instead.
        if (PointInSector(map, sectorIndex, x, y) == false && !onItsWall) {
            findings.Add(
                FieldSubject(map, fields.sectnum, sprite),
                "does not hold the sprite at x " + std::to_string(x) + " y " + std::to_string(y),
                RecordSubject(Sector, sectorIndex));
        }
    }
}

void AlignmentBitsBoth(const MapFields& map, Findings& findings) {
    const Field& cstat = Sprites().cstat;
    const Column& values = map.Values(cstat);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        // Both bits must be set: 0x10 or 0x20 alone passes.
        if ((values[sprite] & kAlignmentBits) == kAlignmentBits) {
            findings.Add(FieldSubject(map, cstat, sprite),
                         "sets both alignment bits (4 and 5), which the game clears");
        }
    }
}

void IndexNotPosition(const MapFields& map, Findings& findings) {
    const Field& index = Sprites().index;
    const Column& values = map.Values(index);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        // A sprite's number is its place in the columns, so sprite 7 with an index of 5 is
        // reported, with 7 as the value the game sets.
        if (values[sprite] != sprite) {
            findings.Add(
                FieldSubject(map, index, sprite),
                "is not the sprite's number: the game sets it to " + std::to_string(sprite));
        }
    }
}

}  // namespace tessary::check::checks
