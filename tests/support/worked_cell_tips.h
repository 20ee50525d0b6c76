#pragma once

#include <string>
#include <vector>

#include "map_writer.h"

namespace testmap {

// Two maps of walls whose base bytes count up from their seed, so that picnum (bytes 16 and
// 17) of wall 0 is 0x2120 in panel 1 and 0x2221 in panel 2; the extra bytes count up from 0x80.
// Panel 1 also has wall 1, without an extra record.
inline MapRecipe CellTipMap(int panel) {
    MapRecipe recipe;
    if (panel == 1) {
        recipe.records[kWall] = {MakeRecord(kWall, 0x10, 0, 0x80, 24),
                                 MakeRecord(kWall, 0x30, -1, 0, 0)};
    } else {
        recipe.records[kWall] = {MakeRecord(kWall, 0x11, 0, 0x80, 24)};
    }
    return recipe;
}

// A cell rested on, and its tooltip's lines ("" for no tooltip).
struct WorkedCellTip {
    int panel;
    bool extraBox;
    int charPos;
    std::string text;
};

// With both panels showing wall 0 of their CellTipMap.
inline const std::vector<WorkedCellTip>& WorkedCellTips() {
    static const std::vector<WorkedCellTip> tips = {
        {1, false, 3 * 17 + 1,
         "wall base byte 17 (0x11)\npicnum, bits 128-143: 8480 (other panel: 8737)"},
        {2, false, 3 * 16,
         "wall base byte 16 (0x10)\npicnum, bits 128-143: 8737 (other panel: 8480)"},
        // The xwall's second byte 0x81 holds the top of reference, state and the bottom of busy.
        {1, true, 3,
         "wall extra byte 1 (0x01)\n"
         "reference, bits 0-13: 384 (other panel: 384); rewritten on load\n"
         "state, bit 14: 0 (other panel: 0)\n"
         "busy, bits 15-31: 67333 (other panel: 67333); rewritten on load"},
        // The blank between cells names no byte.
        {1, false, 3 * 16 + 2, ""},
    };
    return tips;
}

}  // namespace testmap
