#include "win32/changes_window.h"

#include <commctrl.h>

#include <algorithm>

#include "controller/change_list_controller.h"
#include "win32/guarded.h"
#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

constexpr const wchar_t* kChangesWindowClass = L"TessaryChangesWindow";

// Designed sizes, scaled to the monitor's DPI: the window's client area at first and the gap
// around the list.
constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;
constexpr int kGap = 2;

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

}  // namespace

void ChangesWindow::RegisterClasses(HINSTANCE instance) {
    RegisterWindowClass(instance, {.name = kChangesWindowClass,
                                   .procedure = WindowProcedure<ChangesWindow>,
                                   .background = GetSysColorBrush(COLOR_BTNFACE),
                                   .icon = LoadIconW(nullptr, IDI_APPLICATION)});
}

ChangesWindow::ChangesWindow(HWND owner, ChangeListController& controller, ControlNames& names,
                             std::function<void()> closed)
    : controller_(controller), names_(names), closed_(std::move(closed)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    CreateWindowExW(0, kChangesWindowClass, L"Changes from panel 1's map (A) to panel 2's (B)",
                    kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, instance,
                    this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    const auto name = [this](std::wstring given, HWND control) {
        namesGiven_.push_back(given);
        names_.Add(std::move(given), control);
        return control;
    };
    name(L"ChangesWindow", window_);
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    list_ = name(L"ChangeList",
                 CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                     LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                                 0, 0, 0, 0, window_, nullptr, instance, nullptr));
    SendMessageW(list_, WM_SETFONT, font, FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = Scaled(kStartWidth, dpi_);
    SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    status_ =
        name(L"ChangesStatus", CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0,
                                               0, 0, 0, window_, nullptr, instance, nullptr));
    SendMessageW(status_, WM_SETFONT, font, FALSE);

    try {
        ChangeListPort& port = *this;
        controller_.Attach(&port);
    } catch (...) {
        // No destructor runs for a half-made window: its window must not outlive it.
        DestroyOwnWindow(window_, [this] { Forget(); });
        throw;
    }
    RECT outer{0, 0, Scaled(kStartWidth, dpi_), Scaled(kStartHeight, dpi_)};
    AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi_));
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ChangesWindow::~ChangesWindow() {
    if (window_ == nullptr) {
        return;
    }
    // Closed by the program (the main window closing): no call back into the owner that is
    // deleting this.
    DestroyOwnWindow(window_, [this] { Forget(); });
}

// Nothing may reach the controller or find the controls once the window goes.
void ChangesWindow::Forget() {
    controller_.Attach(nullptr);
    for (const std::wstring& given : namesGiven_) {
        names_.Remove(given);
    }
    namesGiven_.clear();
    window_ = nullptr;
}

LRESULT ChangesWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCDESTROY:
            return EndOwnWindow(
                window_, wParam, lParam, [this] { Forget(); }, closed_);
        case WM_SIZE:
            Layout();
            return 0;
        case WM_DPICHANGED:
            dpi_ = HIWORD(wParam);
            TakeSuggestedPlace(window_, lParam);
            Layout();
            return 0;
        case WM_SETFOCUS:
            SetFocus(list_);
            return 0;
        case WM_NOTIFY: {
            // Only the user's click comes back: a line the controller selects raises nothing
            // that is heeded.
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == list_ && header.code == NM_CLICK && window_ != nullptr) {
                const int line = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
                Guarded(window_, [&] { controller_.ClickLine(line); });
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void ChangesWindow::Layout() {
    if (list_ == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(window_, &client);
    // The status bar puts itself along the bottom edge.
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(status_, &bar);
    const int gap = Scaled(kGap, dpi_);
    const int width = std::max(0L, client.right - 2 * gap);
    MoveWindow(list_, gap, gap, width,
               std::max(0L, client.bottom - (bar.bottom - bar.top) - 2 * gap), TRUE);
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void ChangesWindow::ShowLines(const std::vector<std::string>& lines) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(lines.size()), 0);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        std::wstring text = Wide(lines[at]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(at);
        item.pszText = text.data();
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void ChangesWindow::SelectLine(int line) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
    if (line < 0) {
        return;
    }
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(line), FALSE);
}

void ChangesWindow::SetStatusText(std::string_view text) {
    SetWindowTextW(status_, Wide(text).c_str());
}

}  // namespace tessary::win32
