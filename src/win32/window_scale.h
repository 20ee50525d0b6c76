#pragma once

#include <windows.h>

#include "layout/designed_places.h"

// The window is designed at 96 DPI; on a monitor of another density every place and font
// grows or shrinks by the same factor.
namespace tessary::win32 {

inline constexpr int kDesignedDpi = 96;

[[nodiscard]] inline int Scaled(int designed, int dpi) {
    return MulDiv(designed, dpi, kDesignedDpi);
}

[[nodiscard]] inline int Unscaled(int pixels, int dpi) {
    return MulDiv(pixels, kDesignedDpi, dpi);
}

inline void PlaceControl(HWND control, const designed::Rect& rect, int dpi) {
    MoveWindow(control, Scaled(rect.x, dpi), Scaled(rect.y, dpi), Scaled(rect.width, dpi),
               Scaled(rect.height, dpi), TRUE);
}

// The window size of style whose client area is clientWidth by clientHeight as designed.
[[nodiscard]] inline SIZE OuterSize(int clientWidth, int clientHeight, int dpi, DWORD style) {
    RECT rect{0, 0, Scaled(clientWidth, dpi), Scaled(clientHeight, dpi)};
    AdjustWindowRectExForDpi(&rect, style, FALSE, 0, static_cast<UINT>(dpi));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The system's font for the text of messages and status bars, at dpi; the caller deletes it.
[[nodiscard]] inline HFONT MakeMessageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                   static_cast<UINT>(dpi)) == FALSE) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// WM_DPICHANGED's lParam: the place Windows suggests for the window at the new density.
inline void TakeSuggestedPlace(HWND window, LPARAM lParam) {
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tessary::win32
