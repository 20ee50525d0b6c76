#include "dump/hex_cells.h"

#include <array>
#include <string_view>

namespace tessary::dump {

namespace {

// A table rather than formatting each byte: a large map has a million bytes to print.
constexpr std::array<std::array<char, 3>, 256> MakeCells() {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::array<std::array<char, 3>, 256> cells{};
    for (std::size_t value = 0; value < cells.size(); ++value) {
        cells[value] = {' ', digits[value >> 4], digits[value & 0xF]};
    }
    return cells;
}

constexpr std::array<std::array<char, 3>, 256> kCells = MakeCells();

}  // namespace

void AppendHexCells(std::string& text, std::span<const std::uint8_t> bytes) {
    const std::size_t start = text.size();
    text.resize(start + bytes.size() * 3);
    char* cell = text.data() + start;
    for (const std::uint8_t byte : bytes) {
        const auto& digits = kCells[byte];
        cell[0] = digits[0];
        cell[1] = digits[1];
        cell[2] = digits[2];
        cell += 3;
    }
}

}  // namespace tessary::dump
