/*
 * Turns a hex box's character selection into whole cells, and those cells into the eight texts of
 * the selection-info list. The caller snaps first and passes the cells on; nothing is kept between
 * calls.
 */
#include "inspect/selection_info.h"

#include <algorithm>

#include "inspect/hex_text.h"

namespace tessary {

// Start 4 and length 5 give cell 1, two cells long; a length of 0 or 1 gives no cells.
CellSelection SnapToCells(std::int32_t selStart, std::int32_t selLength) {
    return {(selStart + 1) / 3, (selLength + 1) / 3};
}

std::array<std::string, kSelectionInfoRows> DescribeSelection(std::span<const std::uint8_t> area,
                                                              CellSelection selection) {
    const std::int32_t first = selection.firstCell;
    const std::int32_t count = selection.cellCount;
    std::array<std::string, kSelectionInfoRows> rows;
    rows[0] = "Offs: " + NumberText(first) + " (0x" + HexText(first) +
              ") Len: " + NumberText(count) + " (0x" + HexText(count) + ") ";

    // An empty selection still decodes the byte at its first cell, although the Len text shows 0.
    const std::int64_t wanted = std::clamp(count, 1, 4);
    // Zero when the first cell lies at or past the area's end; rows 1 to 7 then stay empty.
    const std::int64_t inside =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(area.size()) - first);
    const auto decoded = static_cast<std::size_t>(std::min(wanted, inside));
    if (decoded == 0) {
        return rows;
    }
    const std::span<const std::uint8_t> bytes =
        area.subspan(static_cast<std::size_t>(first), decoded);
    std::uint32_t value = 0;
    std::string bits;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        if (i > 0) {
            bits += ' ';
        }
        for (int bit = 7; bit >= 0; --bit) {
            bits += ((bytes[i] >> bit) & 1) != 0 ? '1' : '0';
        }
    }
    // Bytes that were not read count as 0 here: a lone FF shows -1 as signed 8-bit, but 255 in
    // both 16-bit rows.
    rows[1] = NumberText(static_cast<std::int8_t>(value & 0xFFu));
    rows[2] = NumberText(value & 0xFFu);
    rows[3] = NumberText(static_cast<std::int16_t>(value & 0xFFFFu));
    rows[4] = NumberText(value & 0xFFFFu);
    rows[5] = NumberText(static_cast<std::int32_t>(value));
    rows[6] = NumberText(value);
    rows[7] = bits;
    return rows;
}

}  // namespace tessary
