#pragma once

#include <algorithm>
#include <cstdint>

#include "store/panel_store.h"
#include "store/record_layout.h"

namespace tessary {

// The extra index of a stored record whose base record is baseSize bytes long.
[[nodiscard]] inline std::int16_t ExtraIndexOf(const RecordSlot& slot, std::int32_t baseSize) {
    return ReadExtraIndex(std::span(slot.Base).first(static_cast<std::size_t>(baseSize)));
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
