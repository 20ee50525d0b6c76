#pragma once

#include <windows.h>

#include <exception>
#include <new>

#include "win32/wide_text.h"

namespace tessary::win32 {

// What a control's event sets off runs inside a window procedure, which no exception may leave:
// a file the program cannot handle is told in a message box, and the window stays.
template <typename Handler>
void Guarded(HWND window, Handler handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        MessageBoxW(window, L"Not enough memory for this file.", L"Tessary", MB_ICONERROR);
    } catch (const std::exception& error) {
        MessageBoxW(window, Wide(error.what()).c_str(), L"Tessary", MB_ICONERROR);
    } catch (...) {
        MessageBoxW(window, L"Unknown error", L"Tessary", MB_ICONERROR);
    }
}

}  // namespace tessary::win32
