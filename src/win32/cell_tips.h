#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "map/record_area.h"
#include "win32/control_hook.h"

namespace tessary::win32 {

// The characters a hex box (a RichEdit) holds, as its cells and the arrows count them.
[[nodiscard]] int TextLength(HWND box);

// The tooltips of a panel's two hex boxes. Resting the mouse on a cell's digits shows, after
// the system's hover delay, what that byte holds; the blank between cells and the space past
// the text show none. The tip goes when the mouse leaves the cell, clicks, scrolls or types.
class CellTips {
  public:
    // What the cell of byte byteOffset in the box showing area holds, lines split by '\n';
    // empty for none.
    using TextOf = std::function<std::string(RecordArea area, int byteOffset)>;

    // boxes: the Base box, then the Extra box, children of panel.
    CellTips(HWND panel, std::array<HWND, 2> boxes, TextOf textOf);
    CellTips(const CellTips&) = delete;
    CellTips& operator=(const CellTips&) = delete;
    ~CellTips();

    // The tooltip control, for tests to read.
    [[nodiscard]] HWND Tip() const { return tip_; }

  private:
    struct Hovered {
        HWND box = nullptr;
        int byteOffset = -1;
        friend bool operator==(const Hovered&, const Hovered&) = default;
    };

    LRESULT OnBoxMessage(std::size_t boxIndex, HWND box, UINT message, WPARAM wParam,
                         LPARAM lParam);
    void OnMouseMove(HWND box, POINT point);
    void ShowTip();
    void HideTip();
    [[nodiscard]] RecordArea AreaOf(HWND box) const {
        return box == boxes_[0] ? RecordArea::Base : RecordArea::Extra;
    }

    HWND tip_ = nullptr;
    std::array<HWND, 2> boxes_;
    TextOf textOf_;
    Hovered hovered_;
    TTTOOLINFOW tool_{};
    std::array<std::unique_ptr<ControlHook>, 2> hooks_;
};

}  // namespace tessary::win32
