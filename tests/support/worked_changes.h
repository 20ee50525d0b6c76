#pragma once

#include <cstdint>
#include <vector>

#include "map/object_kind.h"
#include "map_editor.h"
#include "room_maps.h"
#include "test_maps.h"

// The change list's worked cases, shared by the controller's and both windows' tests: two
// revisions of a room, the lines --diff --moves writes for them and what a click on each line
// shows, and a pair of maps whose records gain and lose an extra record.
namespace testmap {

// Map A: the room with its pillar and three sprites.
inline MapRecipe ChangeRoomA() {
    MapRecipe recipe = RoomWithPillar();
    AddSprite(recipe, 512, 512, 0);
    AddSprite(recipe, 1500, 500, 0);
    AddSprite(recipe, 300, 1800, 0);
    return recipe;
}

// Map B: A revised once, wall 2 retextured, sprite 0 gone, sprite 1 turned (now sprite 0),
// sprite 2 moved up to 1, and a sprite added at (1700, 1700).
inline MapRecipe ChangeRoomB() {
    MapRecipe recipe = ChangeRoomA();
    recipe.revisions = 8;
    Set(recipe, kWall, 2, "picnum", 201);
    Set(recipe, kSprite, 1, "ang", 512);
    EraseRecord(recipe, kSprite, 0);
    AddSprite(recipe, 1700, 1700, 1024);
    return recipe;
}

// A panel's kind and index; NoKind and -1 while it shows no record.
struct ShownRecord {
    tessary::ObjectKind kind = tessary::NoKind;
    std::int32_t index = -1;
    bool operator==(const ShownRecord&) const = default;
};

// A line of the change list from ChangeRoomA to ChangeRoomB, with what each panel shows after a
// click on it, the lines above it clicked in order before, and the list's status line then.
struct WorkedChangeLine {
    const char* text;
    ShownRecord panel1;
    ShownRecord panel2;
    const char* status;
};

inline const std::vector<WorkedChangeLine>& WorkedChangeLines() {
    using tessary::Sprite;
    using tessary::Wall;
    static const std::vector<WorkedChangeLine> lines = {
        {"MapRevisions: 7 -> 8", {}, {}, ""},
        {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged", {}, {}, ""},
        {"wall: 1 changed, 0 deleted, 0 inserted, 0 moved, 7 unchanged", {}, {}, ""},
        {"wall 2 (sector 0): picnum 200 -> 201", {Wall, 2}, {Wall, 2}, ""},
        {"sprite: 1 changed, 1 deleted, 1 inserted, 1 moved, 0 unchanged",
         {Wall, 2},
         {Wall, 2},
         ""},
        {"sprite A 1 (sector 0) = B 0 (sector 0): ang 0 -> 512", {Sprite, 1}, {Sprite, 0}, ""},
        // A record without partner shows in its own panel; the other panel stays.
        {"sprite A 0: deleted", {Sprite, 0}, {Sprite, 0}, "sprite A 0 has no partner in B"},
        {"sprite B 2: inserted", {Sprite, 0}, {Sprite, 2}, "sprite B 2 has no partner in A"},
        {"sprite A 2 = B 1, moved by -1", {Sprite, 2}, {Sprite, 1}, ""},
    };
    return lines;
}

// The lines F3 steps to from panels that show no record, in order (those naming records).
inline std::vector<int> WorkedChangeSteps() {
    return {3, 5, 6, 7, 8};
}

// MapWith(3, 3, 3) gives sprites 0 and 2 an extra record, not sprite 1. In the revision sprite
// 0's extra record differs, sprite 1 gains one and sprite 2 loses its own, so that a step from
// sprite 0 to either compares records of which only one has an extra record.
inline MapRecipe ExtraRecordsA() {
    return MapWith(3, 3, 3);
}

inline MapRecipe ExtraRecordsB() {
    MapRecipe recipe = ExtraRecordsA();
    std::vector<Record>& sprites = recipe.records.at(kSprite);
    sprites.at(0).extra.at(5) ^= 0x80;
    // Record i of MapWith starts with 0x10 + i, its extra record with 0x10 + 2i.
    sprites.at(1) = MakeRecord(kSprite, 0x11, 1, 0x12, 56);
    sprites.at(2) = MakeRecord(kSprite, 0x12, -1, 0x14, 56);
    return recipe;
}

}  // namespace testmap
