#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fields/field_catalogue.h"
#include "map/object_kind.h"
#include "map/record_area.h"

namespace tessary {

// What the tooltip and the fields window say of a field the game's loader overwrites.
inline constexpr std::string_view kRewrittenOnLoad = "rewritten on load";

// A field's bits in its area: "bits 0-13", "bit 14".
[[nodiscard]] std::string BitRangeText(const fields::FieldInfo& field);

// What a value of a field means in the record a tooltip describes ("cultist with tommy gun"),
// or empty.
using ValueNamer = std::function<std::string(const fields::FieldInfo& field, std::int64_t value)>;

// What a hex cell holds, for its tooltip: a title naming the byte, then a line for each field
// with bits in it (a byte of a bit-packed extra record may hold several), with the field's
// bits in the area and its value in own, the area's bytes in this panel, followed by what
// ownNames says it means:
//
//     sprite base byte 38 (0x26)
//     type, bits 304-319: 201 (cultist with tommy gun) (other panel: 0 (decoration))
//
// The other panel's value, named by otherNames, follows when other holds the same area of the
// record it compares with. Empty past the area's end.
[[nodiscard]] std::string CellFieldsText(ObjectKind kind, RecordArea area, std::int32_t byteOffset,
                                         std::span<const std::uint8_t> own,
                                         std::optional<std::span<const std::uint8_t>> other,
                                         const ValueNamer& ownNames = {},
                                         const ValueNamer& otherNames = {});

}  // namespace tessary
