#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "map/map.h"

namespace tessary::fuzz {

// Edits of a decoded map's records as a map editor makes them, chosen by bytes: records
// erased, inserted, swapped and moved with every field that names a record of their kind
// renumbered to follow (through the field catalogue), and bytes overwritten anywhere in a
// record. Each edit reads kEditBytes bytes; the map's counts stay within its slots.
inline constexpr std::size_t kEditBytes = 6;

// An edit's first byte holds its operation and, times kEditOperations, its kind; then come two
// 16-bit numbers, low byte first (the record, and a second record or a byte offset), and a
// byte to write. Numbers past a kind's records wrap around. OverwriteRun writes the byte at
// the offset in the second number's low byte into as many records from the first as its high
// byte says, as an editor changes a field of every record selected.
enum class EditOperation : std::uint8_t {
    Erase,
    Insert,
    Swap,
    Move,
    Overwrite,
    OverwriteAgain,
    OverwriteRun
};
inline constexpr int kEditOperations = 7;

[[nodiscard]] constexpr std::array<std::uint8_t, kEditBytes> EncodeEdit(EditOperation operation,
                                                                        ObjectKind kind,
                                                                        std::uint16_t first,
                                                                        std::uint16_t second = 0,
                                                                        std::uint8_t value = 0) {
    return {static_cast<std::uint8_t>(static_cast<int>(operation) +
                                      kEditOperations * static_cast<int>(KindIndex(kind))),
            static_cast<std::uint8_t>(first & 0xFF),
            static_cast<std::uint8_t>(first >> 8),
            static_cast<std::uint8_t>(second & 0xFF),
            static_cast<std::uint8_t>(second >> 8),
            value};
}

// Applies the edits that script spells, one per kEditBytes bytes, to the records of map.
void ApplyEdits(std::span<const std::uint8_t> script, Map& map);

}  // namespace tessary::fuzz
