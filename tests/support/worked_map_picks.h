#pragma once

#include <cstdint>
#include <vector>

#include "map/object_kind.h"
#include "room_maps.h"

// The map window's worked cases, shared by the Qt and the Win32 window tests: a room whose
// every record's place is known, where a click lands and what the panel then shows.
namespace testmap {

// The square room with its pillar, a sprite at (512, 512) and another at (1500, 500).
inline MapRecipe PickRoom() {
    MapRecipe recipe = RoomWithPillar();
    AddSprite(recipe, 512, 512, 0);
    AddSprite(recipe, 1500, 500, 0);
    return recipe;
}

// The room with wall 2's picnum and sprite 1's angle changed: two changed pairs, in that order.
inline MapRecipe ChangedPickRoom() {
    MapRecipe changed = PickRoom();
    Set(changed, kWall, 2, "picnum", 201);
    Set(changed, kSprite, 1, "ang", 512);
    return changed;
}

// A record, as both panels show it.
struct WorkedRecord {
    tessary::ObjectKind kind;
    std::int32_t index;
};

// The changed pairs from PickRoom to ChangedPickRoom, in the order N steps to them.
inline const std::vector<WorkedRecord>& WorkedChangedPairs() {
    static const std::vector<WorkedRecord> pairs = {{tessary::Wall, 2}, {tessary::Sprite, 1}};
    return pairs;
}

// A click at a map place and the record it picks: a sprite near the pointer first, then a wall,
// then the sector around it.
struct WorkedMapPick {
    double x;
    double y;
    tessary::ObjectKind kind;
    std::int32_t index;
};

inline const std::vector<WorkedMapPick>& WorkedMapPicks() {
    static const std::vector<WorkedMapPick> picks = {
        {1500, 500, tessary::Sprite, 1},
        {2048, 1024, tessary::Wall, 1},
        {1700, 1700, tessary::Sector, 0},
        {512, 512, tessary::Sprite, 0},
        // Wall 2 runs from (2048, 2048) to (0, 2048); the pillar's walls are far from here.
        {1024, 2048, tessary::Wall, 2}};
    return picks;
}

// What the status line says with the pointer at (2048, 1024), on wall 1.
inline constexpr const char* kWorkedPointerStatus = "wall 1 (sector 0), x 2048 y 1024";

// The room with the pillar's wall 5 ending nowhere: neither the wall nor sector 0, whose loop
// it breaks, can be drawn; the other walls and the sprites are.
inline MapRecipe BrokenPickRoom() {
    MapRecipe broken = PickRoom();
    Set(broken, kWall, 5, "point2", 99);
    return broken;
}

// What the status line says of BrokenPickRoom once it is shown, and with the pointer on wall 1.
inline constexpr const char* kWorkedNotDrawn = "not drawn: sector 0, wall 5";
inline constexpr const char* kWorkedBrokenPointerStatus =
    "wall 1 (sector 0), x 2048 y 1024; not drawn: sector 0, wall 5";

}  // namespace testmap
