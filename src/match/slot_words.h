#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "map/map.h"

// A record's slot as the matcher hashes and compares it: the base and the extra area side by
// side, 104 bytes, read as 13 words. Reading whole words of the slot, rather than of each area,
// needs no care at the areas' ends; masks say which bits count.
namespace tessary::match {

static_assert(sizeof(RecordSlot) == kBaseAreaSize + kExtraAreaSize,
              "a slot's areas lie side by side, without padding");
static_assert(offsetof(RecordSlot, Extra) == kBaseAreaSize);
static_assert(sizeof(RecordSlot) % 8 == 0);

inline constexpr std::size_t kSlotWords = sizeof(RecordSlot) / 8;
using SlotWords = std::array<std::uint64_t, kSlotWords>;

// The slot's bytes, from its base area's first to its extra area's last.
[[nodiscard]] inline std::span<const std::uint8_t, sizeof(RecordSlot)> SlotBytes(
    const RecordSlot& slot) {
    return std::span<const std::uint8_t, sizeof(RecordSlot)>(
        reinterpret_cast<const std::uint8_t*>(&slot), sizeof(RecordSlot));
}

// Word of the slot's bytes, in the host's byte order: words only ever feed a hash or an
// equality test, never a value.
[[nodiscard]] inline std::uint64_t SlotWord(const RecordSlot& slot, std::size_t word) {
    std::uint64_t value = 0;
    std::memcpy(&value, SlotBytes(slot).data() + word * 8, sizeof value);
    return value;
}

// Where a field of at most 32 bits lies in a slot, placed so that one load of the eight bytes
// from Byte holds all of it, from bit Shift up: a field near the slot's end is read from the
// slot's last eight bytes.
struct SlotField {
    std::uint32_t Byte = 0;
    std::uint32_t Shift = 0;
    std::uint32_t Width = 32;  // 1..32
    bool IsSigned = false;
};

[[nodiscard]] constexpr SlotField PlaceInSlot(std::int32_t bitOffset, std::int32_t bitWidth,
                                              bool isSigned) {
    constexpr std::uint32_t kLastLoad = sizeof(RecordSlot) - 8;
    const auto offset = static_cast<std::uint32_t>(bitOffset);
    const std::uint32_t byte = std::min(offset / 8, kLastLoad);
    return {byte, offset - byte * 8, static_cast<std::uint32_t>(bitWidth), isSigned};
}

// The value of field in slot, sign-extended when the field is signed, as fields::ReadField
// reads it from the slot's bytes: the bytes are little-endian, lowest first.
[[nodiscard]] inline std::int64_t ReadSlotField(const RecordSlot& slot, const SlotField& field) {
    const std::span<const std::uint8_t, sizeof(RecordSlot)> bytes = SlotBytes(slot);
    std::uint64_t gathered = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&gathered, bytes.data() + field.Byte, sizeof gathered);
    } else {
        for (std::size_t i = 0; i < sizeof gathered; ++i) {
            gathered |= static_cast<std::uint64_t>(bytes[field.Byte + i]) << (8 * i);
        }
    }
    const std::uint32_t unusedHigh = 64 - field.Width;
    const std::uint64_t atTop = (gathered >> field.Shift) << unusedHigh;
    return field.IsSigned ? static_cast<std::int64_t>(atTop) >> unusedHigh
                          : static_cast<std::int64_t>(atTop >> unusedHigh);
}

}  // namespace tessary::match
