#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace testmap {

// Bytes as " XX" cells, formatted here with printf so that a fault in the program's own table
// shows.
inline std::string PrintfCells(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char cell[4];
        std::snprintf(cell, sizeof cell, " %02X", static_cast<unsigned>(byte));
        text += cell;
    }
    return text;
}

inline std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace testmap
