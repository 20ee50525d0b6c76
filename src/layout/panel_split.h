#pragma once

#include <algorithm>

namespace tessary {

// How the two panels share the window's client width W: panel 1 gets W div 2, panel 2 starts at
// W div 2 and gets the rest of what panel 1 really got. A panel's minimum width wins.
struct PanelSplit {
    int panel1Width = 0;
    int panel2Left = 0;
    int panel2Width = 0;

    friend bool operator==(const PanelSplit&, const PanelSplit&) = default;
};

[[nodiscard]] constexpr PanelSplit SplitPanels(int clientWidth, int minimumWidth) {
    PanelSplit split;
    split.panel1Width = std::max(clientWidth / 2, minimumWidth);
    split.panel2Left = clientWidth / 2;
    split.panel2Width = std::max(clientWidth - split.panel1Width, minimumWidth);
    return split;
}

}  // namespace tessary
