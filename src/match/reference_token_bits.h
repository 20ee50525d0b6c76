#pragma once

#include <cstdint>

#include "map/object_kind.h"

// A reference as the matcher compares it, in one 64-bit word: a tag in the top four bits, the
// kind of the record named (plus one, 0 for none) in the next four, and a payload in the low
// 56 bits. Two references are the same exactly when their words are equal.
namespace tessary::match {

enum class TokenTag : std::uint8_t {
    Value = 1,    // names no record; the payload is the field's value
    Self = 2,     // names the record that holds it
    Absent = 3,   // a field of an extra record the record does not have
    Record = 4,   // names the record of the payload's index in its own map; with payload 0,
                  // "some record of that kind", as the first round reads every reference
    Paired = 5,   // the record of B given by the payload, or the counterpart in B of A's
    OnlyInA = 6,  // a record of A, by index, without counterpart
    OnlyInB = 7,  // a record of B, by index, without counterpart
};

inline constexpr std::uint64_t kTokenPayloadMask = (std::uint64_t{1} << 56) - 1;

[[nodiscard]] constexpr std::uint64_t PackToken(TokenTag tag, ObjectKind kind,
                                                std::int64_t payload) {
    // NoKind's index is the largest, so plus one it wraps to 0.
    const auto kindBits = static_cast<std::uint64_t>(KindIndex(kind) + 1) & 0xF;
    return (static_cast<std::uint64_t>(tag) << 60) | (kindBits << 56) |
           (static_cast<std::uint64_t>(payload) & kTokenPayloadMask);
}

// The token of a reference to a record of kind read without a matching, as the first round
// reads it: "some record of that kind".
[[nodiscard]] constexpr std::uint64_t SomeRecordOf(ObjectKind kind) {
    return PackToken(TokenTag::Record, kind, 0);
}

[[nodiscard]] constexpr TokenTag TagOf(std::uint64_t token) {
    return static_cast<TokenTag>(token >> 60);
}

[[nodiscard]] constexpr ObjectKind KindOf(std::uint64_t token) {
    // 0 less one wraps to the largest index, which is NoKind's.
    return KindAt(static_cast<std::size_t>((token >> 56) & 0xF) - 1);
}

// Where the kind of the record a Record, Paired or OnlyIn token names stands among the kinds
// (KindIndex), read straight from its bits.
[[nodiscard]] constexpr std::size_t KindIndexOf(std::uint64_t token) {
    return static_cast<std::size_t>((token >> 56) & 0xF) - 1;
}

// The payload of a Record, Paired or OnlyIn token: a record's index.
[[nodiscard]] constexpr std::int32_t IndexOf(std::uint64_t token) {
    return static_cast<std::int32_t>(token & kTokenPayloadMask);
}

}  // namespace tessary::match
