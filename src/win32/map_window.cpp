#include "win32/map_window.h"

#include <commctrl.h>

#include <algorithm>

#include "controller/map_view_controller.h"
#include "win32/guarded.h"
#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

constexpr const wchar_t* kMapWindowClass = L"TessaryMapWindow";

// Designed sizes, scaled to the monitor's DPI: the toggle and the gap around it.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kGap = 2;

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

std::wstring Numbered(std::wstring_view prefix, int number) {
    return std::wstring(prefix) + std::to_wstring(number);
}

}  // namespace

void MapWindow::RegisterClasses(HINSTANCE instance) {
    RegisterWindowClass(instance, {.name = kMapWindowClass,
                                   .procedure = WindowProcedure<MapWindow>,
                                   .background = GetSysColorBrush(COLOR_BTNFACE),
                                   .icon = LoadIconW(nullptr, IDI_APPLICATION)});
    MapView::RegisterViewClass(instance);
}

MapWindow::MapWindow(int panel, HWND owner, PanelController& own, PanelController& other,
                     ChangeListController& changes, ControlNames& names,
                     std::function<void()> closed)
    : names_(names), closed_(std::move(closed)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring title = L"Map of panel " + std::to_wstring(panel);
    CreateWindowExW(0, kMapWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    0, 0, owner, nullptr, instance, this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    const auto name = [this](std::wstring given, HWND control) {
        namesGiven_.push_back(given);
        names_.Add(std::move(given), control);
        return control;
    };
    name(Numbered(L"MapWindow", panel), window_);
    changesButton_ = name(
        Numbered(L"ChangesButton", panel),
        CreateWindowExW(0, WC_BUTTONW, L"Changes",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0,
                        0, 0, 0, window_, nullptr, instance, nullptr));
    status_ = name(Numbered(L"MapStatus", panel),
                   CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                   window_, nullptr, instance, nullptr));
    view_ = std::make_unique<MapView>(window_);
    name(Numbered(L"MapView", panel), view_->Handle());
    SetFonts();

    MapViewPort& port = *this;
    try {
        controller_ = std::make_unique<MapViewController>(port, own, other, panel, changes);
    } catch (...) {
        // No destructor runs for a half-made window: its window must not outlive it.
        DestroyOwnWindow(window_, [this] { Forget(); });
        throw;
    }
    view_->SetController(controller_.get());
    const SIZE outer =
        OuterSize(designed::kMapClientWidth, designed::kMapClientHeight, dpi_, kWindowStyle);
    // The size change lays the controls out, and the view's first size fits the map into it.
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MapWindow::~MapWindow() {
    if (window_ == nullptr) {
        return;
    }
    // Closed by the program (the main window closing): no call back into the owner that is
    // deleting this.
    DestroyOwnWindow(window_, [this] { Forget(); });
}

// Nothing may reach the controller or find the controls once the window goes.
void MapWindow::Forget() {
    view_->SetController(nullptr);
    for (const std::wstring& given : namesGiven_) {
        names_.Remove(given);
    }
    namesGiven_.clear();
    window_ = nullptr;
}

LRESULT MapWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCDESTROY:
            return EndOwnWindow(
                window_, wParam, lParam, [this] { Forget(); }, closed_);
        case WM_SIZE:
            Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            const SIZE smallest = OuterSize(designed::kMapMinimumClientWidth,
                                            designed::kMapMinimumClientHeight, dpi_, kWindowStyle);
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
            return 0;
        }
        case WM_DPICHANGED:
            // The new density is known before the move lays the window out.
            dpi_ = HIWORD(wParam);
            SetFonts();
            TakeSuggestedPlace(window_, lParam);
            Layout();
            return 0;
        case WM_SETFOCUS:
            // The keys (Home, N) are the map's.
            SetFocus(view_->Handle());
            return 0;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == changesButton_ && HIWORD(wParam) == BN_CLICKED &&
                controller_ != nullptr) {
                const bool down = SendMessageW(changesButton_, BM_GETCHECK, 0, 0) == BST_CHECKED;
                Guarded(window_, [&] { controller_->ShowChanges(down); });
                SetFocus(view_->Handle());
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MapWindow::SetFonts() {
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> replaced = std::move(font_);
    font_.reset(MakeMessageFont(dpi_));
    const auto font = reinterpret_cast<WPARAM>(font_.get());
    for (HWND control : {changesButton_, status_, view_->Handle()}) {
        SendMessageW(control, WM_SETFONT, font, TRUE);
    }
}

void MapWindow::Layout() {
    if (view_ == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(window_, &client);
    // The status bar puts itself along the bottom edge.
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(status_, &bar);
    const int barHeight = bar.bottom - bar.top;
    const int gap = Scaled(kGap, dpi_);
    const int buttonHeight = Scaled(kButtonHeight, dpi_);
    MoveWindow(changesButton_, gap, gap, Scaled(kButtonWidth, dpi_), buttonHeight, TRUE);
    const int viewTop = 2 * gap + buttonHeight;
    MoveWindow(view_->Handle(), gap, viewTop, std::max(0L, client.right - 2 * gap),
               std::max(0L, client.bottom - barHeight - gap - viewTop), TRUE);
}

void MapWindow::Repaint() {
    if (view_ != nullptr) {
        InvalidateRect(view_->Handle(), nullptr, FALSE);
    }
}

void MapWindow::SetStatusText(std::string_view text) {
    SetWindowTextW(status_, Wide(text).c_str());
}

void MapWindow::Beep() {
    MessageBeep(MB_OK);
}

void MapWindow::SetChangesToggle(bool available, bool shown) {
    EnableWindow(changesButton_, available ? TRUE : FALSE);
    SendMessageW(changesButton_, BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace tessary::win32
