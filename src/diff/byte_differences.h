#pragma once

#include <bitset>
#include <cstdint>

#include "map/map.h"

namespace tessary {

// What differs between two records of one kind, by the rule the window colours bytes red:
// the first baseSize base bytes always; the first extraSize extra bytes only when both records
// have an extra record, since an extra area without one holds nothing of the record.
struct ByteDifferences {
    std::bitset<kBaseAreaSize> Base;    // bit k: base byte k differs
    std::bitset<kExtraAreaSize> Extra;  // bit k: extra byte k differs
    bool FirstHasExtra = false;
    bool SecondHasExtra = false;

    [[nodiscard]] bool ExtraPresenceDiffers() const { return FirstHasExtra != SecondHasExtra; }
    [[nodiscard]] bool Any() const { return Base.any() || Extra.any() || ExtraPresenceDiffers(); }
};

// Compares first with second over a kind's sizes (a KindRecords's BaseSize and ExtraSize). Sizes
// beyond the slot's areas are cut to them, and a baseSize below 2 holds no extra index, so
// neither record then counts as having an extra record.
[[nodiscard]] ByteDifferences DiffBytes(const RecordSlot& first, const RecordSlot& second,
                                        std::int32_t baseSize, std::int32_t extraSize);

}  // namespace tessary
