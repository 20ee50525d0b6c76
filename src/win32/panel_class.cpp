/*
 * Provides the window procedure of a panel, which draws the panel's edge itself and passes
 * commands, notifications and dropped files to the PanelView stored in the window's user data.
 */
#include "win32/panel_class.h"

#include "win32/panel_view.h"
#include "win32/window_class.h"

namespace tessary::win32 {

namespace {

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored this early so that later messages find the view. The message still goes on to
    // DefWindowProcW, whose result lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto& create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create.lpCreateParams));
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(panel, &paint);
        RECT frame;
        GetClientRect(panel, &frame);
        DrawEdge(dc, &frame, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
        EndPaint(panel, &paint);
        return 0;
    }
    if (message == WM_CONTEXTMENU) {
        // Up to the window, naming the control the menu is for: DefWindowProc would name the
        // panel instead under Wine.
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    }
    // Null until WM_NCCREATE has stored it. The view creates this window in its own constructor,
    // so its HandleMessage can be called before that constructor has finished.
    auto* view = reinterpret_cast<PanelView*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    if (view != nullptr &&
        (message == WM_COMMAND || message == WM_NOTIFY || message == WM_DROPFILES)) {
        return view->HandleMessage(message, wParam, lParam);
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

}  // namespace

void RegisterPanelClass(HINSTANCE instance) {
    RegisterWindowClass(instance, {.name = kPanelClass,
                                   .procedure = PanelProc,
                                   .background = GetSysColorBrush(COLOR_BTNFACE)});
}

}  // namespace tessary::win32
