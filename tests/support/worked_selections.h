#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testmap {

// Selections at offset 0 and the eight texts the selection-info list shows for them.
struct WorkedSelection {
    std::vector<std::uint8_t> bytes;  // the area's first bytes
    int cells;                        // cells selected; 0 for a caret on the first cell
    std::array<std::string, 8> rows;
};

inline const std::vector<WorkedSelection>& WorkedSelections() {
    static const std::vector<WorkedSelection> selections = {
        {{0xFF},
         1,
         {"Offs: 0 (0x00) Len: 1 (0x01) ", "-1", "255", "255", "255", "255", "255", "11111111"}},
        {{0xFF, 0x7F},
         2,
         {"Offs: 0 (0x00) Len: 2 (0x02) ", "-1", "255", "32767", "32767", "32767", "32767",
          "11111111 01111111"}},
        {{0x01, 0x02},
         2,
         {"Offs: 0 (0x00) Len: 2 (0x02) ", "1", "1", "513", "513", "513", "513",
          "00000001 00000010"}},
        {{0xFF, 0xFF, 0xFF, 0xFF},
         4,
         {"Offs: 0 (0x00) Len: 4 (0x04) ", "-1", "255", "-1", "65535", "-1", "4294967295",
          "11111111 11111111 11111111 11111111"}},
        {{0x00, 0x01, 0x00, 0x00, 0x07},
         5,
         {"Offs: 0 (0x00) Len: 5 (0x05) ", "0", "0", "256", "256", "256", "256",
          "00000000 00000001 00000000 00000000"}},
        {{0x80},
         0,
         {"Offs: 0 (0x00) Len: 0 (0x00) ", "-128", "128", "128", "128", "128", "128", "10000000"}},
    };
    return selections;
}

}  // namespace testmap
