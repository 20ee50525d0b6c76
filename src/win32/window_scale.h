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

}  // namespace tessary::win32
