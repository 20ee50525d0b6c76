#pragma once

#include <cstdint>
#include <span>

#include "fields/field_catalogue.h"
#include "fields/game_values.h"

namespace tessary::fields {

// The value the game's loader gives a field it rewrites (FieldInfo::rewrittenOnLoad) in record
// number of kind, whose extra record's bytes are extra: the record's own number for a sprite's
// index and an extra record's reference, and for an extra record's busy its state's.
[[nodiscard]] inline std::int64_t ValueOnLoad(ObjectKind kind, const FieldInfo& field,
                                              std::int32_t number,
                                              std::span<const std::uint8_t> extra) {
    if (field.name == "busy") {
        return BusyOfState(ReadField(*FindField(kind, RecordArea::Extra, "state"), extra));
    }
    return number;
}

}  // namespace tessary::fields
