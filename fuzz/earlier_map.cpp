#include "earlier_map.h"

#include "map_writer.h"
#include "store/panel_store.h"

namespace tessary::fuzz {

std::vector<std::uint8_t> EarlierMap() {
    testmap::MapRecipe map;
    map.revisions = 0x2A;
    map.skyExponent = 4;
    map.extraLengths = {kExtraAreaSize, kExtraAreaSize, kExtraAreaSize};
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
