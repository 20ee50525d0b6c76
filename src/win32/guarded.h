#pragma once

#include <windows.h>

#include "controller/user_errors.h"
#include "layout/designed_places.h"
#include "win32/wide_text.h"

namespace tessary::win32 {

// What a control's event sets off runs inside a window procedure, which no exception may leave:
// a file the program cannot handle is told in a message box, and the window stays.
template <typename Handler>
void Guarded(HWND window, Handler handler) {
    try {
        handler();
    } catch (...) {
        MessageBoxW(window, Wide(CaughtError().Text).c_str(), Wide(designed::kWindowTitle).c_str(),
                    MB_ICONERROR);
    }
}

}  // namespace tessary::win32
