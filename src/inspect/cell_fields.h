#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "map/object_kind.h"
#include "map/record_area.h"

namespace tessary {

// What a hex cell holds, for its tooltip: a title naming the byte, then a line for each field
// with bits in it (a byte of a bit-packed extra record may hold several), with the field's
// bits in the area and its value in own, the area's bytes in this panel:
//
//     wall extra byte 1 (0x01)
//     reference, bits 0-13: 12
//     state, bit 14: 1 (other panel: 0)
//
// The other panel's value follows when other holds the same area of the record it compares
// with. Empty past the area's end.
[[nodiscard]] std::string CellFieldsText(ObjectKind kind, RecordArea area, std::int32_t byteOffset,
                                         std::span<const std::uint8_t> own,
                                         std::optional<std::span<const std::uint8_t>> other);

}  // namespace tessary
