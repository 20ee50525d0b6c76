/*
 * Shows a list of fields under a filter box and a find box, and passes the user's input to a
 * controller. Filter text, clicked rows and Enter in the find box reach the controller through
 * Guarded. The controller writes back through the port: ShowRows stores the rows, which the list
 * then fetches cell by cell through GiveCellText and colours through PaintRow, and MarkRows
 * selects some of them. ShowRows has to come before MarkRows, as it sets how many marks are kept.
 */
#include "win32/fields_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "controller/fields_window_controller.h"
#include "win32/guarded.h"
#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

constexpr const wchar_t* kFieldsWindowClass = L"TessaryFieldsWindow";

// Designed sizes, scaled to the monitor's DPI: the window's client area at first, the strip of
// the two boxes above the list, their captions and the gap around everything.
constexpr int kStartWidth = 660;
constexpr int kStartHeight = 560;
constexpr int kBoxHeight = 22;
constexpr int kCaptionWidth = 34;
constexpr int kGap = 2;

// The designed widths of the columns kFieldColumnTitles names.
constexpr std::array<int, kFieldColumnTitles.size()> kColumnWidths = {150, 90, 150, 150, 110};

// As the hex boxes colour the bytes that differ.
constexpr COLORREF kDifferenceRed = RGB(255, 0, 0);

}  // namespace

// Has to run before a FieldsWindow is made, whose Create call names this class.
void FieldsWindow::RegisterClasses(HINSTANCE instance) {
    RegisterToolClass(instance, kFieldsWindowClass);
}

FieldsWindow::FieldsWindow(HWND owner, FieldsWindowController& controller, ControlNames& names,
                           std::function<void()> closed)
    : OwnedToolWindow(names, std::move(closed)), controller_(controller) {
    // The controller names the window once it is attached.
    Create(kFieldsWindowClass, L"Fields", owner, L"FieldsWindow");
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    // Makes a child of no size at 0,0; Layout gives it its place.
    const auto child = [&](const wchar_t* windowClass, const wchar_t* text, DWORD style,
                           DWORD exStyle) {
        HWND control = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0,
                                       0, 0, 0, Handle(), nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, font, FALSE);
        return control;
    };
    // Each caption is created right before its box: Layout finds it as the box's previous sibling,
    // and a control created between the two would be moved in its stead.
    Name(L"FieldFilterCaption", child(WC_STATICW, L"Filter", SS_CENTERIMAGE, 0));
    filter_ =
        Name(L"FieldFilter", child(WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE));
    Name(L"FieldFindCaption", child(WC_STATICW, L"Find", SS_CENTERIMAGE, 0));
    find_ = Name(L"FieldFind", child(WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE));
    // LVS_OWNERDATA makes the list ask for its texts by LVN_GETDISPINFOW instead of storing them.
    // LVS_SHOWSELALWAYS keeps the marked rows visible while the focus is in one of the boxes.
    list_ = Name(L"FieldList", child(WC_LISTVIEWW, L"",
                                     WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS |
                                         LVS_NOSORTHEADER,
                                     WS_EX_CLIENTEDGE));
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP,
                 LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    for (std::size_t at = 0; at < kFieldColumnTitles.size(); ++at) {
        std::wstring title = Wide(kFieldColumnTitles.at(at));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = Scaled(kColumnWidths.at(at), Dpi());
        SendMessageW(list_, LVM_INSERTCOLUMNW, at, reinterpret_cast<LPARAM>(&column));
    }
    CreateStatusBar(L"FieldsStatus");
    // The handler captures this window and forwards through findHook_, so LetGo drops the hook
    // before the window goes.
    findHook_ = std::make_unique<ControlHook>(
        find_, [this](HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
            return OnFindKey(edit, message, wParam, lParam);
        });

    // Attaching waits until the controls exist, because the controller may call ShowRows or
    // SetStatusText from then on. The cast is needed here: the port is a private base, to which
    // code outside the class cannot convert.
    Open(AttachTo(controller_, static_cast<FieldsWindowPort&>(*this)), kStartWidth, kStartHeight);
}

// Closing here, while the object is still a FieldsWindow, lets virtual calls reach its overrides;
// from a base destructor they would not.
FieldsWindow::~FieldsWindow() {
    Close();
}

void FieldsWindow::LetGo() {
    findHook_.reset();
    controller_.Attach(nullptr);
}

// Enter finds the next record where the expression holds, Shift+Enter the previous one; the
// edit's own beep at Enter is left out.
LRESULT FieldsWindow::OnFindKey(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // VK_RETURN and the carriage return that WM_CHAR brings are both 13, so one comparison serves
    // both messages.
    if (wParam == VK_RETURN && (message == WM_CHAR || message == WM_KEYUP)) {
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        // The high bit of the key state means held down; the low bit is only a toggle.
        const SearchDirection direction = (GetKeyState(VK_SHIFT) & 0x8000) != 0
                                              ? SearchDirection::Backward
                                              : SearchDirection::Forward;
        const std::string expression = Utf8(WindowText(edit));
        Guarded(Handle(), [&] { controller_.Find(expression, direction); });
        return 0;
    }
    return findHook_->Forward(edit, message, wParam, lParam);
}

LRESULT FieldsWindow::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(list_);
            return 0;
        case WM_COMMAND:
            // EN_CHANGE comes with each edit of the text, so the filter follows the typing without
            // Enter.
            if (reinterpret_cast<HWND>(lParam) == filter_ && HIWORD(wParam) == EN_CHANGE) {
                const std::string filter = Utf8(WindowText(filter_));
                Guarded(Handle(), [&] { controller_.SetFilter(filter); });
                return 0;
            }
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
        case WM_NOTIFY: {
            // The larger notification structures begin with an NMHDR, so the code read here
            // decides which of them lParam is cast to.
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == list_ && header.code == NM_CLICK) {
                // Only the user's click comes back: rows the controller marks raise nothing
                // that is heeded.
                const int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
                // A click beside the rows has the index -1.
                if (row >= 0) {
                    Guarded(Handle(), [&] { controller_.ClickRow(row); });
                }
                return 0;
            }
            if (header.hwndFrom == list_ && header.code == LVN_GETDISPINFOW) {
                GiveCellText(reinterpret_cast<NMLVDISPINFOW*>(lParam)->item);
                return 0;
            }
            if (header.hwndFrom == list_ && header.code == NM_CUSTOMDRAW) {
                return PaintRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            }
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
        }
        default:
            return OwnedToolWindow::HandleOwnMessage(message, wParam, lParam);
    }
}

// Answers the list view's paint stages. Asking for item notifications at CDDS_PREPAINT is what
// brings CDDS_ITEMPREPAINT for the rows; without it no row would turn red. CDRF_NEWFONT tells the
// list that the drawing attributes were changed.
LRESULT FieldsWindow::PaintRow(NMLVCUSTOMDRAW& draw) const {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
            if (row < rows_.size() && rows_[row].Differs) {
                draw.clrText = kDifferenceRed;
                return CDRF_NEWFONT;
            }
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

void FieldsWindow::Layout() {
    // A size message can arrive while Create is still running, before there are controls to place.
    if (list_ == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(Handle(), &client);
    const int barHeight = PlaceStatusBar();
    const int gap = Scaled(kGap, Dpi());
    const int boxHeight = Scaled(kBoxHeight, Dpi());
    const int caption = Scaled(kCaptionWidth, Dpi());
    // Each caption and box share half the width. Unscaled at 660: half is 330 and a box 330 - 34 -
    // 4 = 292 wide, so the first runs from 36 to 328 and the second from 366 to 658, a gap short
    // of the edge. In a very narrow window the widths stop at 0.
    const int half = std::max(0, static_cast<int>(client.right) / 2);
    const int boxWidth = std::max(0, half - caption - 2 * gap);
    const std::array<HWND, 2> captions = {GetWindow(filter_, GW_HWNDPREV),
                                          GetWindow(find_, GW_HWNDPREV)};
    const std::array<HWND, 2> boxes = {filter_, find_};
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        const int left = static_cast<int>(at) * half + gap;
        MoveWindow(captions.at(at), left, gap, caption, boxHeight, TRUE);
        MoveWindow(boxes.at(at), left + caption, gap, boxWidth, boxHeight, TRUE);
    }
    // A gap above and below the boxes: unscaled, the list starts at 2 * 2 + 22 = 26.
    const int listTop = 2 * gap + boxHeight;
    MoveWindow(list_, gap, listTop, std::max(0L, client.right - 2 * gap),
               std::max(0L, client.bottom - barHeight - gap - listTop), TRUE);
}

// Writes into the list's own buffer, whose cchTextMax characters include the closing null: with
// 260, a text of 300 is cut to 259.
void FieldsWindow::GiveCellText(LVITEMW& item) const {
    if ((item.mask & LVIF_TEXT) == 0 || item.cchTextMax <= 0) {
        return;
    }
    // Empty text first, so that a row or column out of range shows a blank cell and not what the
    // buffer held.
    item.pszText[0] = L'\0';
    const auto row = static_cast<std::size_t>(item.iItem);
    if (row >= rows_.size()) {
        return;
    }
    const FieldRow& shown = rows_[row];
    // In the order of kFieldColumnTitles, since iSubItem is the index. A title added there needs
    // its pointer here: an entry left out would be null and be dereferenced below.
    const std::array<const std::string*, kFieldColumnTitles.size()> cells = {
        &shown.Field, &shown.Bits, &shown.Value1, &shown.Value2, &shown.Note};
    const auto column = static_cast<std::size_t>(item.iSubItem);
    if (column >= cells.size()) {
        return;
    }
    const std::wstring text = Wide(*cells.at(column));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
    std::copy_n(text.begin(), length, item.pszText);
    item.pszText[length] = L'\0';
}

void FieldsWindow::ShowRows(const std::vector<FieldRow>& rows) {
    // Only names and bits count: rows that differ just in values, note or Differs keep their item
    // count and marks.
    const bool sameFields = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                       [](const FieldRow& a, const FieldRow& b) {
                                           return a.Field == b.Field && a.Bits == b.Bits;
                                       });
    rows_ = rows;
    // Needed even for the same fields, as it makes the list ask for the new values.
    InvalidateRect(list_, nullptr, FALSE);
    if (sameFields) {
        // A step to another record: the marks the controller writes next are compared with the
        // ones shown, and only a change is written.
        return;
    }
    // The list keeps no text of its own: it is told how many rows there are, and asks again for
    // those in view when it paints.
    SendMessageW(list_, LVM_SETITEMCOUNT, rows_.size(), LVSICF_NOSCROLL);
    // Index -1 addresses all items; an empty state under this mask deselects them, which matches
    // the all-false marks set below.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
    marked_.assign(rows_.size(), false);
}

// Brings the selection from marked_ to the new marks. With false, true, false shown and false,
// false, true asked for, row 1 is deselected, row 2 selected, and the list scrolls to row 2. Rows
// beyond the shorter of the two vectors are left alone.
void FieldsWindow::MarkRows(const std::vector<bool>& marked) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    int firstChanged = -1;
    for (std::size_t row = 0; row < marked.size() && row < marked_.size(); ++row) {
        // Only the rows whose mark changes: most steps change none.
        if (marked[row] != marked_[row]) {
            state.state = marked[row] ? LVIS_SELECTED : 0;
            SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
            marked_[row] = marked[row];
            // Clearing a mark does not scroll; the topmost newly marked row does.
            if (marked[row] && firstChanged < 0) {
                firstChanged = static_cast<int>(row);
            }
        }
    }
    if (firstChanged >= 0) {
        SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(firstChanged), FALSE);
    }
}

void FieldsWindow::SetTitle(std::string_view title) {
    const std::wstring wide = Wide(title);
    // An unchanged title is not written again.
    if (wide != WindowText(Handle())) {
        SetWindowTextW(Handle(), wide.c_str());
    }
}

void FieldsWindow::SetStatusText(std::string_view text) {
    ShowStatus(text);
}

}  // namespace tessary::win32
