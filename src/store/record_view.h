#pragma once

#include <algorithm>
#include <cstdint>

#include "store/panel_store.h"

namespace tessary {

// The extra index of a record: the signed 16-bit little-endian value in the last two of its
// baseSize base bytes. 0 or more means the record has an extra record.
[[nodiscard]] inline std::int16_t ExtraIndexOf(const RecordSlot& slot, std::int32_t baseSize) {
    const auto low = slot.Base.at(static_cast<std::size_t>(baseSize - 2));
    const auto high = slot.Base.at(static_cast<std::size_t>(baseSize - 1));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

[[nodiscard]] inline bool HasExtraRecord(const RecordSlot& slot, std::int32_t baseSize) {
    return ExtraIndexOf(slot, baseSize) >= 0;
}

// The slots 0..n-1 that hold records of the map loaded last. A negative Count (a negative
// header count) stores none.
[[nodiscard]] inline std::int32_t StoredRecordCount(const KindTable& table) {
    return std::clamp(table.Count, 0, kSlotCapacity);
}

}  // namespace tessary
