/*
 * Builds a panel's map window from a toggle, a map view and a status bar, and connects them to the
 * controller. The constructor makes the window, its child controls and their font first; only then
 * does Open create the controller and give the window its first size, which lays the controls out.
 * A click on the toggle goes to the controller, which acts on the window through the private port
 * methods at the end.
 */
#include "win32/map_window.h"

#include <commctrl.h>

#include <algorithm>

#include "controller/map_view_controller.h"
#include "layout/designed_places.h"
#include "win32/guarded.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

constexpr const wchar_t* kMapWindowClass = L"TessaryMapWindow";

// Designed sizes, scaled to the monitor's DPI: the toggle and the gap around it.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kGap = 2;

std::wstring Numbered(std::wstring_view prefix, int number) {
    return std::wstring(prefix) + std::to_wstring(number);
}

}  // namespace

void MapWindow::RegisterClasses(HINSTANCE instance) {
    RegisterToolClass(instance, kMapWindowClass);
    MapView::RegisterViewClass(instance);
}

MapWindow::MapWindow(int panel, HWND owner, PanelController& own, PanelController& other,
                     ChangeListController& changes, ControlNames& names,
                     std::function<void()> closed)
    : OwnedToolWindow(names, std::move(closed)) {
    Create(kMapWindowClass, L"Map of panel " + std::to_wstring(panel), owner,
           Numbered(L"MapWindow", panel));
    // A check box that looks like a push button and stays down while checked; it has no size until
    // Layout places it.
    changesButton_ = Name(
        Numbered(L"ChangesButton", panel),
        CreateWindowExW(0, WC_BUTTONW, L"Changes",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0,
                        0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    CreateStatusBar(Numbered(L"MapStatus", panel));
    view_ = std::make_unique<MapView>(Handle());
    Name(Numbered(L"MapView", panel), view_->Handle());
    SetFonts();

    // The view's first size fits the map into it.
    Open(
        [&] {
            // The port is a private base, so the conversion is made here, inside a member;
            // make_unique could not make it.
            MapViewPort& port = *this;
            controller_ = std::make_unique<MapViewController>(port, own, other, panel, changes);
            view_->SetController(controller_.get());
        },
        designed::kMapClientWidth, designed::kMapClientHeight);
}

// The base destructor would come too late: the LetGo override and view_ are gone by then. After
// the user has closed the window, this does nothing.
MapWindow::~MapWindow() {
    Close();
}

void MapWindow::LetGo() {
    view_->SetController(nullptr);
}

LRESULT MapWindow::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            // The system limits the outer window, so the smallest client area is converted with
            // the frame added.
            const SIZE smallest = OuterSize(designed::kMapMinimumClientWidth,
                                            designed::kMapMinimumClientHeight, Dpi(), kStyle);
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
            return 0;
        }
        case WM_SETFOCUS:
            // The keys (Home, N) are the map's.
            SetFocus(view_->Handle());
            return 0;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == changesButton_ && HIWORD(wParam) == BN_CLICKED &&
                controller_ != nullptr) {
                // An automatic check box changes its state before it sends BN_CLICKED, so this
                // reads the new state.
                const bool down = SendMessageW(changesButton_, BM_GETCHECK, 0, 0) == BST_CHECKED;
                Guarded(Handle(), [&] { controller_->ShowChanges(down); });
                SetFocus(view_->Handle());
                return 0;
            }
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
        default:
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
    }
}

void MapWindow::DpiChanged() {
    SetFonts();
}

void MapWindow::SetFonts() {
    // Keeps the old font alive until every control has been given the new one; it is deleted on
    // return.
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> replaced = std::move(font_);
    font_.reset(MakeMessageFont(Dpi()));
    const auto font = reinterpret_cast<WPARAM>(font_.get());
    for (HWND control : {changesButton_, StatusBar(), view_->Handle()}) {
        SendMessageW(control, WM_SETFONT, font, TRUE);
    }
}

void MapWindow::Layout() {
    // The view is created last, so once it exists the button and the status bar do too.
    if (view_ == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(Handle(), &client);
    const int barHeight = PlaceStatusBar();
    const int gap = Scaled(kGap, Dpi());
    const int buttonHeight = Scaled(kButtonHeight, Dpi());
    MoveWindow(changesButton_, gap, gap, Scaled(kButtonWidth, Dpi()), buttonHeight, TRUE);
    // At 96 DPI this is 2 * 2 + 24 = 28. The clamps below keep a tiny client area from giving the
    // view a negative size.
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
    ShowStatus(text);
}

void MapWindow::Beep() {
    MessageBeep(MB_OK);
}

void MapWindow::SetChangesToggle(bool available, bool shown) {
    EnableWindow(changesButton_, available ? TRUE : FALSE);
    // BM_SETCHECK sends no BN_CLICKED, so the controller's own change does not come back to it as
    // a click.
    SendMessageW(changesButton_, BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace tessary::win32
