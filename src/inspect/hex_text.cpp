/*
 * Makes the strings the hex boxes and labels show, and steps a selection through them. A table
 * built at compile time holds the blank and two digits of each byte value, and both the plain text
 * and the rich-text document copy from it. StepByCell depends on the same three-character cells to
 * move from one byte to the next.
 */
#include "inspect/hex_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace tessary {

namespace {

// A cell's text for every byte value, blank first: a large map has a million bytes to print.
constexpr std::array<std::array<char, 3>, 256> MakeCells() {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::array<std::array<char, 3>, 256> cells{};
    for (std::size_t value = 0; value < cells.size(); ++value) {
        // The high four bits pick the first digit and the low four the second: 0x1F becomes blank,
        // 1, F.
        cells[value] = {' ', kDigits[value >> 4], kDigits[value & 0xF]};
    }
    return cells;
}

constexpr std::array<std::array<char, 3>, 256> kCells = MakeCells();

void AppendDigits(std::string& text, std::uint8_t byte) {
    // A cell has no terminating zero, so the length is given; starting at 1 skips the blank.
    text.append(&kCells[byte][1], 2);
}

// Courier New with the Cyrillic character set as font 0; black and red as colours 0 and 1.
constexpr std::string_view kDocumentHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204{\\*\\fname Courier New;}"
    "Courier New Cyr;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\deflang1033\\pard";
constexpr std::string_view kSameRun = "\\plain\\f0\\fs18\\cf0 ";
constexpr std::string_view kDifferentRun = "\\plain\\f0\\fs18\\cf1 ";
// The line feed comes before the carriage return, and the document ends in a zero byte.
constexpr std::string_view kDocumentTrailer{"\n\r\\par }\n\r\0", 11};

}  // namespace

std::string PlainHexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    AppendHexCells(text, bytes);
    if (!text.empty()) {
        // Dropping the first blank puts byte k's digits at 3k and 3k + 1, where ByteAtCharacter
        // expects them.
        text.erase(0, 1);
    }
    return text;
}

void AppendHexCells(std::string& text, std::span<const std::uint8_t> bytes) {
    const std::size_t start = text.size();
    text.resize(start + bytes.size() * 3);
    // Taken after the resize, which may move the string's storage.
    char* cell = text.data() + start;
    for (const std::uint8_t byte : bytes) {
        const auto& chars = kCells[byte];
        cell[0] = chars[0];
        cell[1] = chars[1];
        cell[2] = chars[2];
        cell += 3;
    }
}

std::string NumberText(std::int64_t value) {
    return std::to_string(value);
}

std::string HexText(std::int64_t value) {
    std::array<char, 24> buffer{};
    // The cast makes a negative number print as its 64-bit two's complement: -1 gives sixteen F
    // digits, which fit the buffer with their final zero.
    std::snprintf(buffer.data(), buffer.size(), "%02llX", static_cast<unsigned long long>(value));
    return buffer.data();
}

std::string SizeLabel(const std::string& title, std::int32_t size) {
    return title + ": " + NumberText(size) + " (0x" + HexText(size) + ") bytes";
}

std::string ComparisonDocument(std::span<const std::uint8_t> bytes, std::uint64_t differingBytes) {
    std::string document;
    document.reserve(kDocumentHeader.size() + bytes.size() * (kSameRun.size() + 3) +
                     kDocumentTrailer.size());
    document += kDocumentHeader;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The range test must come first, as shifting a 64-bit value by 64 or more is undefined.
        // With differingBytes 5 (binary 101), bytes 0 and 2 are red.
        const bool differs = i >= 64 || ((differingBytes >> i) & 1U) != 0;
        document += differs ? kDifferentRun : kSameRun;
        AppendDigits(document, bytes[i]);
        document += ' ';
    }
    document += kDocumentTrailer;
    return document;
}

TextSelection StepByCell(TextSelection selection, bool forward, bool extend, int textLength) {
    const int step = forward ? kCellWidth : -kCellWidth;
    const int start = selection.Start();
    const int end = start + selection.Length();
    TextSelection next;
    if (extend) {
        // With characters 3 to 5 selected, forward moves the end from 5 to 8; backward would give
        // 2, before the start, so max leaves an empty selection at 3.
        next = {.Anchor = start, .Caret = std::max(start, end + step)};
    } else if (end > start) {
        // Like any editor, leaving a selection puts the caret at its edge on that side.
        const int edge = forward ? end : start;
        next = {.Anchor = edge, .Caret = edge};
    } else {
        next = {.Anchor = selection.Caret + step, .Caret = selection.Caret + step};
    }
    // A caret at 0 stepping left would reach -3 and is held at 0; the far end is held at
    // textLength.
    return {.Anchor = std::clamp(next.Anchor, 0, textLength),
            .Caret = std::clamp(next.Caret, 0, textLength)};
}

}  // namespace tessary
