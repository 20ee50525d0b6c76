#pragma once

#include "map_writer.h"

// Maps the tests, the benchmarks and the fuzzers' seeds share, each recipe written once.
namespace testmap {

// A small map with records of every kind, with and without extra records, keyed by a
// revision whose low byte scrambles every kind differently.
inline MapRecipe MixedMap() {
    MapRecipe recipe;
    recipe.revisions = 0x2A3;
    recipe.records[kSector] = {MakeRecord(kSector, 0x10, 0), MakeRecord(kSector, 0x20, -1),
                               MakeRecord(kSector, 0x30, 5, 0x50)};
    recipe.records[kWall] = {MakeRecord(kWall, 0x40, -1), MakeRecord(kWall, 0x41, 1, 0x90, 24),
                             MakeRecord(kWall, 0x42, -1)};
    recipe.records[kSprite] = {MakeRecord(kSprite, 0x60, 2, 0xC0, 56),
                               MakeRecord(kSprite, 0x70, -7)};
    return recipe;
}

// A map whose layout the cut tests count on: header 0..170, table 171..172, sector 0
// 173..222 (40 + 10 extra), sector 1 223..272, wall 0 273..304, wall 1 305..336, sprite
// 337..388 (44 + 8 extra), trailer 389..392.
inline MapRecipe CuttableMap() {
    MapRecipe recipe;
    recipe.extraLengths = {10, 24, 8};
    recipe.records[kSector] = {MakeRecord(kSector, 1, 0, 0x10, 10),
                               MakeRecord(kSector, 2, 0, 0x20, 10)};
    recipe.records[kWall] = {MakeRecord(kWall, 3, -1), MakeRecord(kWall, 4, -1)};
    recipe.records[kSprite] = {MakeRecord(kSprite, 5, 0, 0x30, 8)};
    return recipe;
}

// Records with recognisable bytes: record i of a kind starts with seed + i.
inline MapRecipe MapWith(int sectors, int walls, int sprites, std::uint8_t seed = 0x10) {
    MapRecipe recipe;
    const int counts[] = {sectors, walls, sprites};
    const int extras[] = {60, 24, 56};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < counts[kind]; ++i) {
            recipe.records[kind].push_back(
                MakeRecord(static_cast<Kind>(kind), static_cast<std::uint8_t>(seed + i),
                           static_cast<std::int16_t>(i % 2 == 0 ? i : -1),
                           static_cast<std::uint8_t>(seed + 2 * i), extras[kind]));
        }
    }
    return recipe;
}

}  // namespace testmap
