#pragma once

#include <cstdint>
#include <string>

#include "map_writer.h"

// The maps both windows' index-step benchmarks compare: sprites whose records differ from the
// other panel's in every other byte.
namespace comparisonmaps {

inline constexpr int kSprites = 4096;
inline constexpr int kExtraLength = 56;
inline constexpr int kExtraIndexOffset = 42;  // a sprite's last two base bytes

// Panel 2 shows its sprite 0 throughout. Every sprite of panel 1 shares every even byte with it
// and differs in every odd one (its extra index aside), so that each of the four boxes changes
// colour at every cell: the most colour runs a record can have.
inline testmap::Record Sprite(int index, bool panelOne) {
    testmap::Record record = testmap::MakeRecord(
        testmap::kSprite, 0x21, static_cast<std::int16_t>(index & 0x7FFF), 0x84, kExtraLength);
    if (!panelOne) {
        return record;
    }
    const auto mask = static_cast<std::uint8_t>(1 + index % 255);
    for (std::size_t k = 1; k < kExtraIndexOffset; k += 2) {
        record.base[k] ^= mask;
    }
    for (std::size_t k = 1; k < record.extra.size(); k += 2) {
        record.extra[k] ^= mask;
    }
    return record;
}

inline std::string WriteSpriteMap(bool panelOne) {
    testmap::MapRecipe sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.records[testmap::kSprite].push_back(Sprite(panelOne ? i : 0, panelOne));
    }
    return testmap::WriteTempFile(panelOne ? "sprites1.map" : "sprites2.map",
                                  testmap::WriteMap(sprites));
}

}  // namespace comparisonmaps
