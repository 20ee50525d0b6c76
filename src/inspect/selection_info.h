#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tessary {

// A selection in a hex box, in whole cells (bytes): the first cell and the number of cells.
struct CellSelection {
    std::int32_t firstCell = 0;
    std::int32_t cellCount = 0;

    // Where the box's selection is put after snapping: at the first digit of the first cell,
    // over the digits of the cells without the blank behind the last one.
    [[nodiscard]] std::int32_t SnappedStart() const { return 3 * firstCell; }
    [[nodiscard]] std::int32_t SnappedLength() const {
        return cellCount >= 1 ? 3 * cellCount - 1 : 0;
    }

    friend bool operator==(const CellSelection&, const CellSelection&) = default;
};

// The cells a selection of characters covers: positions 3k-1, 3k and 3k+1 give cell k, and
// 2 to 4 selected characters one cell, 5 to 7 two, and so on.
[[nodiscard]] CellSelection SnapToCells(std::int32_t selStart, std::int32_t selLength);

inline constexpr int kSelectionInfoRows = 8;

// The eight texts of the selection-info list: offset and length, the first one to four
// selected bytes as signed and unsigned 8-, 16- and 32-bit little-endian values, and their
// bits in memory order. Bytes past the area's end are not read: the values are those of the
// bytes inside it, and empty when none is.
[[nodiscard]] std::array<std::string, kSelectionInfoRows> DescribeSelection(
    std::span<const std::uint8_t> area, CellSelection selection);

}  // namespace tessary
