#pragma once

#include <cstdint>
#include <vector>

#include "map_writer.h"

// The largest map the store holds: 1024 sectors, 8192 walls and 4096 sprites, each with an
// extra record of 60, 24 and 56 bytes.
inline std::vector<std::uint8_t> LargestMap() {
    testmap::MapRecipe recipe;
    recipe.revisions = 0x1234;
    recipe.extraLengths = {60, 24, 56};
    const int counts[] = {1024, 8192, 4096};
    const int extras[] = {60, 24, 56};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < counts[kind]; ++i) {
            recipe.records[kind].push_back(
                testmap::MakeRecord(static_cast<testmap::Kind>(kind), static_cast<std::uint8_t>(i),
                                    static_cast<std::int16_t>(i & 0x7FFF),
                                    static_cast<std::uint8_t>(i * 7), extras[kind]));
        }
    }
    return testmap::WriteMap(recipe);
}
