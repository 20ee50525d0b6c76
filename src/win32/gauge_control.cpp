/*
 * Draws a progress bar with its percentage as a window class of its own. The window procedure
 * stores the maximum and the progress in the window's extra bytes, from which StateOf rebuilds a
 * GaugeState for painting and for the percentage query. Both setters go through Change, which
 * decides whether a repaint is due.
 */
#include "win32/gauge_control.h"

#include <algorithm>
#include <string>

#include "inspect/progress_percent.h"
#include "win32/window_class.h"

namespace tessary::win32 {

namespace {

// The gauge keeps its maximum and its progress in its window's extra bytes.
constexpr int kMaximumSlot = 0;
// A byte offset: each slot is one LONG_PTR wide, and the class has to reserve room for both.
constexpr int kProgressSlot = sizeof(LONG_PTR);

struct GaugeState {
    int maximum = 100;
    int progress = 0;

    [[nodiscard]] int Percent() const { return GaugePercent(0, maximum, progress); }
};

GaugeState StateOf(HWND gauge) {
    return {static_cast<int>(GetWindowLongPtrW(gauge, kMaximumSlot)),
            static_cast<int>(GetWindowLongPtrW(gauge, kProgressSlot))};
}

void Paint(HWND gauge, const GaugeState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(gauge, &paint);
    RECT frame;
    GetClientRect(gauge, &frame);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    RECT filled = frame;
    InflateRect(&filled, -1, -1);
    const int innerWidth = filled.right - filled.left;
    // The frame takes one pixel on each side: a gauge 102 wide has 100 inside, of which 30% fills
    // 30. The clamp keeps the bar within the frame, while the text shows the percentage unclamped.
    filled.right = filled.left + innerWidth * std::clamp(state.Percent(), 0, 100) / 100;
    FillRect(dc, &filled, GetSysColorBrush(COLOR_HIGHLIGHT));
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));

    const std::wstring text = std::to_wstring(state.Percent()) + L"%";
    auto* font = reinterpret_cast<HFONT>(SendMessageW(GetParent(gauge), WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &frame,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    EndPaint(gauge, &paint);
}

// Repaints only when the shown percentage changes: a load moves the progress once per byte.
void Change(HWND gauge, int slot, int value) {
    // Read before the slot is overwritten, or there would be nothing to compare with.
    const int before = StateOf(gauge).Percent();
    SetWindowLongPtrW(gauge, slot, value);
    if (StateOf(gauge).Percent() != before) {
        InvalidateRect(gauge, nullptr, FALSE);
        // Paints at once, so the bar moves even while the caller does not return to its message
        // loop.
        UpdateWindow(gauge);
    }
}

LRESULT CALLBACK GaugeProc(HWND gauge, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // Extra bytes start as zero, which suits the progress but not the maximum.
            SetWindowLongPtrW(gauge, kMaximumSlot, GaugeState{}.maximum);
            break;
        case WM_PAINT:
            Paint(gauge, StateOf(gauge));
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased: Paint fills the whole client area itself, and
            // erasing first would flicker.
            return 1;
        case kGaugeSetMaximum:
            Change(gauge, kMaximumSlot, static_cast<int>(wParam));
            return 0;
        case kGaugeSetProgress:
            Change(gauge, kProgressSlot, static_cast<int>(wParam));
            return 0;
        case kGaugeGetPercent:
            return StateOf(gauge).Percent();
        default:
            break;
    }
    return DefWindowProcW(gauge, message, wParam, lParam);
}

}  // namespace

void RegisterGaugeClass(HINSTANCE instance) {
    RegisterWindowClass(
        instance,
        {.name = kGaugeClass, .procedure = GaugeProc, .extraBytes = 2 * sizeof(LONG_PTR)});
}

}  // namespace tessary::win32
