#pragma once

#include <cstdint>
#include <span>

#include "fields/field_catalogue.h"

namespace tessary::fields {

// Writes value into field's bits of an area's bytes, the inverse of ReadField: the
// field's low bitWidth bits of value, every other bit left as it was. Bits past the end of bytes
// are dropped.
inline void WriteField(const FieldInfo& field, std::span<std::uint8_t> bytes, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::int32_t bit = 0; bit < field.bitWidth; ++bit) {
        const auto at = static_cast<std::size_t>((field.bitOffset + bit) / 8);
        if (at >= bytes.size()) {
            return;
        }
        const auto mask = static_cast<std::uint8_t>(1U << ((field.bitOffset + bit) % 8));
        if (((bits >> bit) & 1U) != 0) {
            bytes[at] = static_cast<std::uint8_t>(bytes[at] | mask);
        } else {
            bytes[at] = static_cast<std::uint8_t>(bytes[at] & ~mask);
        }
    }
}

}  // namespace tessary::fields
