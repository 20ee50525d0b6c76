#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>

#include "inspect/text_selection.h"

// The texts the hex boxes, the labels and the dump show. Byte k of an area always occupies the
// character positions 3k and 3k + 1 of a hex box, its blank (if any) 3k + 2.
namespace tessary {

// A cell's two digits and the blank behind them.
inline constexpr int kCellWidth = 3;

// The byte whose cell holds character charPos of a hex box of textLength characters, or -1
// for the blank between cells and for positions outside the text: only a cell's two digits
// name its byte.
[[nodiscard]] constexpr int ByteAtCharacter(int charPos, int textLength) {
    return charPos >= 0 && charPos < textLength && charPos % kCellWidth != 2 ? charPos / kCellWidth
                                                                             : -1;
}

// The selection after Right (forward) or Left, with Shift (extend) or without, in a hex box of
// textLength characters: whole cells, as a one-character step would be snapped back into its
// cell at once. With Shift the end moves a cell and the start stays (the selection gets no
// shorter than empty); without, a selection gives way to a caret at its edge on that side, and
// a caret moves a cell.
[[nodiscard]] TextSelection StepByCell(TextSelection selection, bool forward, bool extend,
                                       int textLength);

// "00 1F A0": two uppercase hex digits a byte, single blanks between, none after the last.
[[nodiscard]] std::string PlainHexText(std::span<const std::uint8_t> bytes);

// Appends each byte as a blank and two uppercase hex digits: " 0C 00 FF".
void AppendHexCells(std::string& text, std::span<const std::uint8_t> bytes);

// A number in decimal, with a minus sign when negative.
[[nodiscard]] std::string NumberText(std::int64_t value);

// A number in uppercase hex with at least two digits ("0C", "3C", "1FF").
[[nodiscard]] std::string HexText(std::int64_t value);

// A hex box's title for a kind: "Base: 40 (0x28) bytes".
[[nodiscard]] std::string SizeLabel(const std::string& title, std::int32_t size);

// The rich-text document of an area's bytes in which byte k is red when bit k of
// differingBytes is set (bytes past bit 63 are red). Both panels' documents come from one
// comparison, so they always agree on what differs.
[[nodiscard]] std::string ComparisonDocument(std::span<const std::uint8_t> bytes,
                                             std::uint64_t differingBytes);

template <std::size_t N>
[[nodiscard]] std::string ComparisonDocument(std::span<const std::uint8_t> bytes,
                                             const std::bitset<N>& differing) {
    static_assert(N <= 64, "a record area is at most 64 bytes");
    return ComparisonDocument(bytes, differing.to_ullong());
}

}  // namespace tessary
