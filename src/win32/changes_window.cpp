/*
 * Shows a list of changes in a one-column list view and passes clicks on it to the controller. The
 * constructor builds the controls, then attaches the window to the controller as its port; from
 * then on lines, selection and status text arrive through the port's methods. A click goes the
 * other way, through HandleOwnMessage to ClickLine. LetGo ends the link by detaching the port.
 */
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

}  // namespace

void ChangesWindow::RegisterClasses(HINSTANCE instance) {
    RegisterToolClass(instance, kChangesWindowClass);
}

ChangesWindow::ChangesWindow(HWND owner, ChangeListController& controller, ControlNames& names,
                             std::function<void()> closed)
    : OwnedToolWindow(names, std::move(closed)), controller_(controller) {
    // Must come first: the list is created as a child of Handle().
    Create(kChangesWindowClass, L"Changes from panel 1's map (A) to panel 2's (B)", owner,
           L"ChangesWindow");
    list_ =
        Name(L"ChangeList",
             CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                 LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                             0, 0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // A report view shows items only once it has a column. This width is provisional, as Layout
    // and ShowLines fit it again.
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = Scaled(kStartWidth, Dpi());
    SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    CreateStatusBar(L"ChangesStatus");

    // Attached last, because the port's methods send to the list and status bar. ChangeListPort is
    // a private base, so the conversion has to be made inside the class.
    Open(AttachTo(controller_, static_cast<ChangeListPort&>(*this)), kStartWidth, kStartHeight);
}

ChangesWindow::~ChangesWindow() {
    // Done here because in the base destructor virtual calls would no longer reach this class's
    // overrides.
    Close();
}

void ChangesWindow::LetGo() {
    // The controller outlives the window and must not keep a pointer to its port.
    controller_.Attach(nullptr);
}

LRESULT ChangesWindow::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(list_);
            return 0;
        case WM_NOTIFY: {
            // Only the user's click comes back: a line the controller selects raises nothing
            // that is heeded.
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == list_ && header.code == NM_CLICK) {
                // iItem is -1 for a click that hits no item, and it is passed on like that.
                const int line = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
                Guarded(Handle(), [&] { controller_.ClickLine(line); });
                return 0;
            }
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
        }
        default:
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
    }
}

void ChangesWindow::Layout() {
    if (list_ == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(Handle(), &client);
    const int barHeight = PlaceStatusBar();
    const int gap = Scaled(kGap, Dpi());
    // With a gap of 2 pixels, a client area 640 wide gives a list 636 wide. The lower bound of 0
    // keeps a very small window from giving a negative size.
    MoveWindow(list_, gap, gap, std::max(0L, client.right - 2 * gap),
               std::max(0L, client.bottom - barHeight - 2 * gap), TRUE);
    // For the last column this setting also fills the remaining width, so it is repeated after
    // each resize.
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void ChangesWindow::ShowLines(const std::vector<std::string>& lines) {
    // Redrawing is off while the lines are replaced, so the list does not repaint for each one. It
    // must be turned on again below, and the list invalidated to show the result.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    // Only reserves room for the items; the loop still inserts each one.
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
    // Item -1 addresses every item, so this clears the old selection and focus. A negative line
    // stops after that, leaving nothing selected.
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
    ShowStatus(text);
}

}  // namespace tessary::win32
