#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "room_maps.h"

// Two versions of a small map whose records the tests name by their fields.
namespace testmap {

// Two versions of the square room with four sprites (types 201, 1, 201 and 20 at x 100, 200,
// 300 and 400): B moves sprite 0 to x 150, makes sprite 1 a type 2, deletes sprite 3 and gives
// wall 1 another tile and wall 2 another shade.
struct MapPair {
    std::string a;
    std::string b;
};

inline MapPair SpritePair() {
    MapRecipe older = SquareRoom();
    const std::array<std::array<std::int32_t, 2>, 4> sprites = {
        {{201, 100}, {1, 200}, {201, 300}, {20, 400}}};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        AddSprite(older, sprites.at(i)[1], 512, 0);
        Set(older, kSprite, static_cast<int>(i), "type", sprites.at(i)[0]);
    }
    MapRecipe newer = older;
    newer.revisions = older.revisions + 1;
    Set(newer, kSprite, 0, "x", 150);
    Set(newer, kSprite, 1, "type", 2);
    newer.records[kSprite].pop_back();
    Set(newer, kWall, 1, "picnum", 201);
    Set(newer, kWall, 2, "shade", 5);
    return {WriteTempFile("where-a.map", WriteMap(older)),
            WriteTempFile("where-b.map", WriteMap(newer))};
}

}  // namespace testmap
