#pragma once

#include <windows.h>

namespace tessary::win32 {

// What sets the program's window classes apart; each has the arrow cursor.
struct WindowClass {
    const wchar_t* name = nullptr;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    int extraBytes = 0;
};

// False when Windows refuses the class, as it does a name already registered.
inline bool RegisterWindowClass(HINSTANCE instance, const WindowClass& wanted) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = wanted.procedure;
    windowClass.cbWndExtra = wanted.extraBytes;
    windowClass.hInstance = instance;
    windowClass.hIcon = wanted.icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = wanted.background;
    windowClass.lpszClassName = wanted.name;
    return RegisterClassExW(&windowClass) != 0;
}

// The procedure of a class each of whose windows belongs to the T passed as its creation
// parameter, which befriends it: from WM_NCCREATE on, T knows its window as window_ and takes
// its messages in HandleMessage. Those sent before (WM_GETMINMAXINFO) or after Detach get
// Windows' defaults.
template <typename T>
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto& create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<T*>(create.lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->HandleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

// Leaves the window's later messages, its destruction's included, to Windows' defaults: for an
// owner that goes, or is done with its window, first.
inline void Detach(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

}  // namespace tessary::win32
