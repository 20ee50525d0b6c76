#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "store/panel_store.h"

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

}  // namespace tessary::match
