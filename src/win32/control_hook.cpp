/*
 * Puts a handler in front of a control's window procedure for as long as both hook and control
 * live. The control's user data points to the hook, through which the static Procedure finds the
 * handler; Forward takes a message on to the procedure read at construction. Release ends the
 * hook, from the destructor or after WM_NCDESTROY.
 */
#include "win32/control_hook.h"

#include <utility>

namespace tessary::win32 {

ControlHook::ControlHook(HWND control, Handler handler)
    : control_(control),
      own_(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC))),
      handler_(std::move(handler)) {
    // The pointer goes in before the procedure, which looks it up at its first message.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

ControlHook::~ControlHook() {
    Release();
}

LRESULT ControlHook::Forward(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(own_, control, message, wParam, lParam);
}

// The control gets its own procedure back, unless another has replaced ours since.
void ControlHook::Release() {
    // Null after an earlier Release, so a destructor that runs after WM_NCDESTROY touches no dead
    // handle.
    if (control_ == nullptr) {
        return;
    }
    if (GetWindowLongPtrW(control_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure)) {
        SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_));
        SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    }
    control_ = nullptr;
}

LRESULT CALLBACK ControlHook::Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* hook = reinterpret_cast<ControlHook*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (hook == nullptr) {
        return DefWindowProcW(control, message, wParam, lParam);
    }
    const LRESULT result = hook->handler_(control, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The control's last message, which its own procedure has had through the handler.
        hook->Release();
    }
    return result;
}

}  // namespace tessary::win32
