#pragma once

#include <cstdint>
#include <span>

#include "store/object_kind.h"

// The sizes of a Blood map's records and the rule that links a record to its extra record: the
// facts the decoder, the window and the dump share.
namespace tessary {

// The two areas of a record: its fixed-size base record and its extra record.
enum class RecordArea : std::int8_t { Base, Extra };

// Length of a kind's base record in the file (Build's v7 sector, wall and sprite).
[[nodiscard]] constexpr std::int32_t BaseRecordLength(ObjectKind kind) {
    switch (kind) {
        case Sector:
            return 40;
        case Wall:
            return 32;
        case Sprite:
            return 44;
        case NoKind:
            break;
    }
    return 0;
}

// Length of a kind's extra record as Blood writes it (XSECTOR, XWALL, XSPRITE). The file's
// header states the length each map really uses.
[[nodiscard]] constexpr std::int32_t ExtraRecordLength(ObjectKind kind) {
    switch (kind) {
        case Sector:
            return 60;
        case Wall:
            return 24;
        case Sprite:
            return 56;
        case NoKind:
            break;
    }
    return 0;
}

// How many extra bytes the window shows and compares: all of them, except for walls, where the
// program has always shown 23 of the 24.
[[nodiscard]] constexpr std::int32_t ShownExtraLength(ObjectKind kind) {
    return kind == Wall ? ExtraRecordLength(kind) - 1 : ExtraRecordLength(kind);
}

// The extra index closes every base record: the signed 16-bit little-endian value in its last
// two bytes. 0 or more means the record has an extra record.
[[nodiscard]] inline std::int16_t ReadExtraIndex(std::span<const std::uint8_t> baseRecord) {
    const std::size_t size = baseRecord.size();
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(baseRecord[size - 2] | (baseRecord[size - 1] << 8)));
}

}  // namespace tessary
