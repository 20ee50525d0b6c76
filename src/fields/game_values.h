#pragma once

#include <array>
#include <cstdint>

#include "map/object_kind.h"

// Values with a meaning to the game (Blood and its source ports) that more than one part of
// the program reads.
namespace tessary::fields {

// The statnum of Blood's marker sprites, whose owner names the sector they belong to.
inline constexpr std::int64_t kStatMarker = 10;

// The marker sprites' types. Loading a map, the game makes each marker its owner sector's
// marker0 (off, axis and warp destination) or marker1 (on), and deletes any other sprite of
// the marker status.
inline constexpr std::int64_t kMarkerOff = 3;
inline constexpr std::int64_t kMarkerOn = 4;
inline constexpr std::int64_t kMarkerAxis = 5;
inline constexpr std::int64_t kMarkerWarpDestination = 8;

// The sector types that move with markers: a teleport goes to its warp destination, the rotating
// sectors turn about their axis, and the sliding ones slide between an off and an on marker, the
// only sectors whose marker1 the game reads.
inline constexpr std::int64_t kSectorTeleport = 604;
inline constexpr std::int64_t kSectorRotateStep = 613;
inline constexpr std::int64_t kSectorSlideMarked = 614;
inline constexpr std::int64_t kSectorRotateMarked = 615;
inline constexpr std::int64_t kSectorSlide = 616;
inline constexpr std::int64_t kSectorRotate = 617;

// The status lists: statnum 0 up to one below this. The game takes a sprite of this statnum for a
// free slot.
inline constexpr std::int64_t kStatusLists = 1024;

// The tiles the source ports hold, and the tiles of the original game.
inline constexpr std::int64_t kPortTiles = 30720;
inline constexpr std::int64_t kOriginalTiles = 6144;

// How far from the origin, in x and in y, the editors let anything stand.
inline constexpr std::int64_t kMapEdge = 524288;

// The extra records of each kind the original game holds (sector, wall, sprite); its slot 0 is
// never used, so a map may have one fewer.
inline constexpr std::array<std::int64_t, kKindCount> kExtraSlots = {512, 512, 2048};

// An extra record's busy value as the game's loader sets it from its state: fully on or fully
// off, no switch under way.
[[nodiscard]] constexpr std::int64_t BusyOfState(std::int64_t state) {
    return state << 16;
}

}  // namespace tessary::fields
