#pragma once

#include <algorithm>
#include <cstdint>

#include "map/map.h"
#include "map/record_area.h"

namespace tessary {

// The extra index of a stored record whose base record is baseSize bytes long.
[[nodiscard]] inline std::int16_t ExtraIndexOf(const RecordSlot& slot, std::int32_t baseSize) {
    return ReadExtraIndex(std::span(slot.Base).first(static_cast<std::size_t>(baseSize)));
}

[[nodiscard]] inline bool HasExtraRecord(const RecordSlot& slot, std::int32_t baseSize) {
    return ExtraIndexOf(slot, baseSize) >= 0;
}

// The slots 0..n-1 that hold records. A negative Count (a negative header count) stores none.
[[nodiscard]] inline std::int32_t StoredRecordCount(const KindRecords& records) {
    return std::clamp(records.Count, 0, kSlotCapacity);
}

}  // namespace tessary
