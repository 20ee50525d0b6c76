#pragma once

#include <windows.h>

#include <array>

#include "map/object_kind.h"

namespace tessary::win32 {

// The window's top strip, shared by both panels' loads: the gauge of bytes read, a progress
// bar per kind of records read, and the log.
struct ProgressStrip {
    HWND window = nullptr;
    HWND gauge = nullptr;
    std::array<HWND, kKindCount> bars{};  // in kind order
    HWND log = nullptr;
};

}  // namespace tessary::win32
