#include "earlier_map.h"

#include "map/map.h"
#include "map_writer.h"
#include "mapfile/map_format.h"

namespace tessary::fuzz {

std::vector<std::uint8_t> EarlierMap() {
    testmap::MapRecipe map;
    map.revisions = 0x2A;
    map.skyExponent = 4;
    map.extraLengths = {kExtraAreaSize, kExtraAreaSize, kExtraAreaSize};
    // The start position and angle, the start sector and the song: header values that decoding
    // itself never needs, so only writing them afresh replaces them.
    for (std::int32_t at = mapformat::kStartXOffset; at < mapformat::kSkyExponentOffset; ++at) {
        map.headerBytes.emplace_back(at, static_cast<std::uint8_t>(0x11 + at));
    }
    for (std::int32_t at = mapformat::kSongIdOffset; at < mapformat::kSongIdOffset + 4; ++at) {
        map.headerBytes.emplace_back(at, static_cast<std::uint8_t>(0x11 + at));
    }
    for (int kind = testmap::kSector; kind <= testmap::kSprite; ++kind) {
        auto& records = map.records.at(kind);
        records.reserve(kSlotCapacity);
        for (int i = 0; i < kSlotCapacity; ++i) {
            // Seeds from 1 to 190 keep every byte of a record and of its extra record nonzero.
            const auto seed = static_cast<std::uint8_t>(1 + (i * 7 + kind * 61) % 190);
            records.push_back(testmap::MakeRecord(static_cast<testmap::Kind>(kind), seed,
                                                  static_cast<std::int16_t>(i), seed,
                                                  kExtraAreaSize));
        }
    }
    return testmap::WriteMap(map);
}

}  // namespace tessary::fuzz
