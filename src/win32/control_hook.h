#pragma once

#include <windows.h>

#include <functional>

namespace tessary::win32 {

// A control's messages handled by one of ours first, which passes on to the control's own
// window procedure what it does not keep for itself. One hook a control; it ends with the
// control or with the hook, whichever goes first. The handler passes on every message the
// control should still see, WM_NCDESTROY too.
//
// Not comctl32's SetWindowSubclass: that finds its data in a window property on every message,
// and under Wine each property read is a round trip to the server. A hex box gets dozens of
// messages each step through the records, and they took several times as long.
class ControlHook {
  public:
    using Handler =
        std::function<LRESULT(HWND control, UINT message, WPARAM wParam, LPARAM lParam)>;

    ControlHook(HWND control, Handler handler);
    ControlHook(const ControlHook&) = delete;
    ControlHook& operator=(const ControlHook&) = delete;
    ~ControlHook();

    // The control's own window procedure, for the handler to pass a message on.
    LRESULT Forward(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;

  private:
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    void Release();

    HWND control_;
    WNDPROC own_;
    Handler handler_;
};

}  // namespace tessary::win32
