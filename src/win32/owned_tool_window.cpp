#include "win32/owned_tool_window.h"

#include <commctrl.h>

#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

void OwnedToolWindow::RegisterToolClass(HINSTANCE instance, const wchar_t* className) {
    RegisterWindowClass(instance, {.name = className,
                                   .procedure = WindowProcedure<OwnedToolWindow>,
                                   .background = GetSysColorBrush(COLOR_BTNFACE),
                                   .icon = LoadIconW(nullptr, IDI_APPLICATION)});
}

OwnedToolWindow::OwnedToolWindow(ControlNames& names, std::function<void()> closed)
    : names_(names), closed_(std::move(closed)) {}

void OwnedToolWindow::Create(const wchar_t* className, const std::wstring& title, HWND owner,
                             std::wstring windowName) {
    CreateWindowExW(0, className, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner,
                    nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    Name(std::move(windowName), window_);
}

HWND OwnedToolWindow::Name(std::wstring name, HWND control) {
    namesGiven_.push_back(name);
    return names_.Add(std::move(name), control);
}

HWND OwnedToolWindow::CreateStatusBar(std::wstring name) {
    status_ = Name(std::move(name),
                   CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                   window_, nullptr, GetModuleHandleW(nullptr), nullptr));
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return status_;
}

void OwnedToolWindow::Open(const std::function<void()>& attach, int designedWidth,
                           int designedHeight) {
    try {
        attach();
    } catch (...) {
        Close();
        throw;
    }
    const SIZE outer = OuterSize(designedWidth, designedHeight, dpi_, kStyle);
    // The size change lays the controls out.
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

OwnedToolWindow::~OwnedToolWindow() {
    // A tool window whose constructor threw before it could close it: its window must not
    // outlive it.
    Destroy();
}

void OwnedToolWindow::Close() {
    if (window_ != nullptr) {
        // No message may reach the window from here on, and no call the owner.
        Detach(window_);
        LetGo();
    }
    Destroy();
}

void OwnedToolWindow::Destroy() {
    if (window_ == nullptr) {
        return;
    }
    HWND window = window_;
    Detach(window);
    Forget();
    DestroyWindow(window);
}

void OwnedToolWindow::Forget() {
    for (const std::wstring& given : namesGiven_) {
        names_.Remove(given);
    }
    namesGiven_.clear();
    window_ = nullptr;
}

int OwnedToolWindow::PlaceStatusBar() const {
    // The status bar puts itself along the bottom edge.
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(status_, &bar);
    return bar.bottom - bar.top;
}

void OwnedToolWindow::ShowStatus(std::string_view text) const {
    SetWindowTextW(status_, Wide(text).c_str());
}

LRESULT OwnedToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCDESTROY: {
            // The user closed it: it lets go and forgets, then tells the owner, which may
            // delete this; nothing of this is touched after.
            HWND window = window_;
            Detach(window);
            LetGo();
            Forget();
            const std::function<void()> tell = std::move(closed_);
            if (tell) {
                tell();
            }
            return DefWindowProcW(window, message, wParam, lParam);
        }
        case WM_SIZE:
            Layout();
            return 0;
        case WM_DPICHANGED:
            // The new density is known before the move lays the window out.
            dpi_ = HIWORD(wParam);
            DpiChanged();
            TakeSuggestedPlace(window_, lParam);
            Layout();
            return 0;
        default:
            return HandleOwnMessage(message, wParam, lParam);
    }
}

LRESULT OwnedToolWindow::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tessary::win32
