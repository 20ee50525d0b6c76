#pragma once

#include <cstdint>
#include <span>

#include "map/object_kind.h"

// The sizes of a Blood map's records and the rule that links a record to its extra record: the
// facts the decoder, the window and the dump share.
namespace tessary {

// The two areas of a record: its fixed-size base record and its extra record.
enum class RecordArea : std::int8_t { Base, Extra };

// A kind's record lengths, from its facts (object_kind.h); 0 for NoKind.
[[nodiscard]] constexpr std::int32_t BaseRecordLength(ObjectKind kind) {
    return FactsOf(kind).BaseLength;
}
[[nodiscard]] constexpr std::int32_t ExtraRecordLength(ObjectKind kind) {
    return FactsOf(kind).ExtraLength;
}
[[nodiscard]] constexpr std::int32_t ShownExtraLength(ObjectKind kind) {
    return FactsOf(kind).ShownExtraLength;
}

// The extra index closes every base record: the signed 16-bit little-endian value in its last
// two bytes. 0 or more means the record has an extra record.
[[nodiscard]] inline std::int16_t ReadExtraIndex(std::span<const std::uint8_t> baseRecord) {
    const std::size_t size = baseRecord.size();
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(baseRecord[size - 2] | (baseRecord[size - 1] << 8)));
}

// Whether a record is followed by its extra record in the file: its extra index is 0 or more
// and the header gives the kind's extra records a length.
[[nodiscard]] constexpr bool ExtraRecordFollows(std::int32_t extraLength, std::int16_t extraIndex) {
    return extraLength > 0 && extraIndex >= 0;
}

}  // namespace tessary
