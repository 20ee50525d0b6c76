#include "win32/panel_view.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string>

#include "inspect/hex_text.h"
#include "layout/designed_places.h"
#include "mapfile/header_values.h"
#include "win32/gauge_control.h"
#include "win32/guarded.h"
#include "win32/panel_class.h"
#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

std::wstring Numbered(std::wstring_view prefix, int number, std::wstring_view suffix = {}) {
    return std::wstring(prefix) + std::to_wstring(number) + std::wstring(suffix);
}

void SetText(HWND control, std::string_view text) {
    SetWindowTextW(control, Wide(text).c_str());
}

// A report list: two columns, a caption per row in the first, the values in the second.
void AddRows(HWND list, std::span<const std::string_view> captions, bool gridLines) {
    ListView_SetExtendedListViewStyle(
        list, LVS_EX_FULLROWSELECT | (gridLines ? LVS_EX_GRIDLINES : 0) | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 50;
    ListView_InsertColumn(list, 0, &column);
    ListView_InsertColumn(list, 1, &column);
    for (std::size_t row = 0; row < captions.size(); ++row) {
        std::wstring caption = Wide(captions[row]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = caption.data();
        ListView_InsertItem(list, &item);
    }
}

void SetListCell(HWND list, int row, std::string_view text) {
    std::wstring wide = Wide(text);
    ListView_SetItemText(list, row, 1, wide.data());
}

// The pixels a report list leaves beside a caption, both sides together, at 96 DPI.
constexpr int kCaptionMargins = 12;

// The caption column at its designed width, or wider where the list's font needs more for its
// widest caption ("MapRevisions", "Selection": the system's fonts are wider than the designed
// ones, at some DPIs more than at others); the value column taking the rest.
void SizeColumns(HWND list, int captionWidth, int dpi) {
    int widest = 0;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        std::array<wchar_t, 64> caption{};
        ListView_GetItemText(list, row, 0, caption.data(), static_cast<int>(caption.size()));
        widest = std::max(widest, ListView_GetStringWidth(list, caption.data()));
    }
    const int width = std::max(Scaled(captionWidth, dpi), widest + Scaled(kCaptionMargins, dpi));
    RECT client;
    GetClientRect(list, &client);
    ListView_SetColumnWidth(list, 0, width);
    ListView_SetColumnWidth(list, 1, std::max<int>(0, client.right - width));
}

struct StreamSource {
    std::string_view bytes;
    std::size_t offset = 0;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto& source = *reinterpret_cast<StreamSource*>(cookie);
    const std::size_t count =
        std::min(static_cast<std::size_t>(wanted), source.bytes.size() - source.offset);
    std::copy_n(source.bytes.data() + source.offset, count, buffer);
    source.offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

constexpr UINT_PTR kGroupBoxSubclass = 3;

// A group box paints its frame only, and the panel leaves its children's places unpainted:
// the inside of the box, around the kind buttons, is filled with the panel's colour here.
LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR /*data*/) {
    if (message == WM_ERASEBKGND) {
        RECT inside;
        GetClientRect(box, &inside);
        FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, GroupBoxProc, kGroupBoxSubclass);
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

PanelView::PanelView(int number, HWND window, const ProgressStrip& strip, ControlNames& names)
    : number_(number), window_(window), strip_(strip), names_(names) {
    // A control parent: Tab and the arrow keys reach the controls inside the panel.
    panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", kChild | WS_CLIPCHILDREN, 0, 0,
                             0, 0, window, nullptr, GetModuleHandleW(nullptr), this);
    names_.Add(Numbered(L"Panel", number), panel_);
    DragAcceptFiles(panel_, TRUE);

    baseLabel_ = Create(WC_STATICW, Numbered(L"Label", number, L"Base"), L"Base", SS_LEFT);
    extraLabel_ = Create(WC_STATICW, Numbered(L"Label", number, L"Extra"), L"Extra", SS_LEFT);
    // The buttons stand above their group box, which is created after them.
    for (ObjectKind kind : kAllKinds) {
        const std::wstring caption = Wide(designed::kKindCaptions.at(KindIndex(kind)));
        HWND button = Create(WC_BUTTONW, Numbered(L"RadioButton", number, L"_" + caption),
                             caption.c_str(), BS_RADIOBUTTON | WS_TABSTOP);
        EnableWindow(button, FALSE);
        kindButtons_.at(KindIndex(kind)) = button;
    }
    kindGroup_ = Create(WC_BUTTONW, Numbered(L"GroupBox", number), L"", BS_GROUPBOX);
    SetWindowSubclass(kindGroup_, GroupBoxProc, kGroupBoxSubclass, 0);
    loadButton_ = Create(WC_BUTTONW, Numbered(L"Button", number, L"_LOAD"), L"LOAD",
                         BS_PUSHBUTTON | WS_TABSTOP);
    reloadButton_ = Create(WC_BUTTONW, Numbered(L"Button", number, L"_RELOAD"), L"RELOAD",
                           BS_PUSHBUTTON | WS_TABSTOP);
    EnableWindow(reloadButton_, FALSE);

    const DWORD hexStyle = ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | WS_VSCROLL | WS_TABSTOP;
    baseBox_ = Create(MSFTEDIT_CLASS, Numbered(L"RichEdit", number, L"_Base"), L"", hexStyle,
                      WS_EX_CLIENTEDGE);
    extraBox_ = Create(MSFTEDIT_CLASS, Numbered(L"RichEdit", number, L"_Extra"), L"", hexStyle,
                       WS_EX_CLIENTEDGE);
    for (HWND box : {baseBox_, extraBox_}) {
        // The keys too, so that the arrows step whole cells (StepByCell).
        SendMessageW(box, EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_KEYEVENTS);
        // Read-only: nothing to undo, and no undo record kept of each record shown.
        SendMessageW(box, EM_SETUNDOLIMIT, 0, 0);
    }
    cellTips_ = std::make_unique<CellTips>(
        panel_, std::array{baseBox_, extraBox_}, [this](RecordArea area, int byteOffset) {
            // Asked from inside a mouse message, which no exception may leave: no tip then.
            try {
                return events_ != nullptr ? events_->CellToolTip(area, byteOffset) : std::string();
            } catch (const std::exception&) {
                return std::string();
            }
        });
    names_.Add(Numbered(L"CellTip", number), cellTips_->Tip());

    const DWORD listStyle = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                            LVS_NOSORTHEADER | WS_TABSTOP;
    selectionInfoList_ =
        Create(WC_LISTVIEWW, Numbered(L"ListView", number), L"", listStyle, WS_EX_CLIENTEDGE);
    AddRows(selectionInfoList_, designed::kSelectionInfoCaptions, true);
    statusBar_ = Create(STATUSCLASSNAMEW, Numbered(L"StatusBar", number), L"",
                        CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);

    spinEdit_ = Create(WC_EDITW, Numbered(L"SpinEdit", number), L"",
                       ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    spinArrows_ = Create(UPDOWN_CLASSW, Numbered(L"SpinEdit", number, L"_Arrows"), L"",
                         UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
    SendMessageW(spinArrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spinEdit_), 0);
    SendMessageW(spinArrows_, UDM_SETRANGE32, 0, 0);
    // Hooked after the arrows have made it their buddy: keys reach the arrows through it.
    spinHook_ = std::make_unique<ControlHook>(
        spinEdit_, [this](HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
            return OnSpinEditMessage(edit, message, wParam, lParam);
        });
    SetIndexEnabled(false);

    headerList_ = Create(WC_LISTVIEWW, Numbered(L"ListView", number, L"_Header"), L"", listStyle,
                         WS_EX_CLIENTEDGE);
    AddRows(headerList_, kHeaderRowNames, false);
}

HWND PanelView::Create(const wchar_t* windowClass, const std::wstring& name, const wchar_t* text,
                       DWORD style, DWORD exStyle) {
    HWND control = CreateWindowExW(exStyle, windowClass, text, kChild | style, 0, 0, 0, 0, panel_,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    return names_.Add(name, control);
}

// Stepping through records while the other panel compares with them writes that panel's
// documents again unchanged, and RichEdit takes long to read one. A box that shows the same
// content with its caret at 0, scrolled to the top, would look and select as it does after
// reading it again, so it is left as it is.
bool PanelView::ShowsAlready(RecordArea area, const std::string& content) const {
    const auto& shown = boxContent_.at(area == RecordArea::Base ? 0 : 1);
    return shown == content && HexSelection(area) == TextSelection{} &&
           SendMessageW(HexBox(area), EM_GETFIRSTVISIBLELINE, 0, 0) == 0;
}

void PanelView::Remember(RecordArea area, std::string content) {
    boxContent_.at(area == RecordArea::Base ? 0 : 1) = std::move(content);
}

void PanelView::ShowDocument(RecordArea area, std::string_view rtf) {
    std::string content = "rtf:" + std::string(rtf);
    if (ShowsAlready(area, content)) {
        return;
    }
    StreamSource source{rtf};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadStream;
    SendMessageW(HexBox(area), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    Remember(area, std::move(content));
}

void PanelView::ShowPlainText(RecordArea area, std::string_view text) {
    std::string content = "text:" + std::string(text);
    if (ShowsAlready(area, content)) {
        return;
    }
    SetText(HexBox(area), text);
    Remember(area, std::move(content));
}

TextSelection PanelView::HexSelection(RecordArea area) const {
    CHARRANGE range{};
    SendMessageW(HexBox(area), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return {.Anchor = range.cpMin, .Caret = range.cpMax};
}

void PanelView::SelectHex(RecordArea area, TextSelection selection) {
    CHARRANGE range{selection.Start(), selection.Start() + selection.Length()};
    SendMessageW(HexBox(area), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void PanelView::FocusHexBox(RecordArea area) {
    SetFocus(HexBox(area));
}

void PanelView::SetKindEnabled(ObjectKind kind, bool enabled) {
    EnableWindow(kindButtons_.at(KindIndex(kind)), enabled ? TRUE : FALSE);
}

void PanelView::SetKindChecked(ObjectKind kind, bool checked) {
    SendMessageW(kindButtons_.at(KindIndex(kind)), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool PanelView::KindChecked(ObjectKind kind) const {
    return SendMessageW(kindButtons_.at(KindIndex(kind)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Read at every step through the records: in one message while the text is as short as an
// index, each message to the spin edit passing the arrows' hook on it.
std::string PanelView::IndexText() const {
    std::array<wchar_t, 32> buffer{};
    const int length = GetWindowTextW(spinEdit_, buffer.data(), static_cast<int>(buffer.size()));
    if (length + 1 < static_cast<int>(buffer.size())) {
        return Utf8(std::wstring_view(buffer.data(), static_cast<std::size_t>(length)));
    }
    return Utf8(WindowText(spinEdit_));
}

void PanelView::SetIndexText(std::string_view text, bool raise) {
    const std::wstring wide = Wide(text);
    if (wide == WindowText(spinEdit_)) {
        return;
    }
    spinQuiet_ = !raise;
    SetWindowTextW(spinEdit_, wide.c_str());
    spinQuiet_ = false;
}

void PanelView::SetIndexMaximum(int maximum) {
    spinMaximum_ = maximum;
    SendMessageW(spinArrows_, UDM_SETRANGE32, 0, std::max(maximum, 0));
}

void PanelView::SetIndexEnabled(bool enabled) {
    EnableWindow(spinEdit_, enabled ? TRUE : FALSE);
    EnableWindow(spinArrows_, enabled ? TRUE : FALSE);
}

void PanelView::SetAreaCaption(RecordArea area, std::string_view caption) {
    HWND label = area == RecordArea::Base ? baseLabel_ : extraLabel_;
    SetText(label, caption);
    FitLabel(label);
}

// A label is as wide as its caption, as the designed labels size themselves.
void PanelView::FitLabel(HWND label) {
    const std::wstring text = WindowText(label);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT rect;
    GetWindowRect(label, &rect);
    SetWindowPos(label, nullptr, 0, 0, size.cx, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each step through the records writes every row; most keep their value.
void PanelView::SetSelectionInfoRow(int row, std::string_view text) {
    const auto at = static_cast<std::size_t>(row);
    if (at >= selectionInfoRows_.size()) {
        selectionInfoRows_.resize(at + 1);
    }
    if (selectionInfoRows_[at] != text) {
        SetListCell(selectionInfoList_, row, text);
        selectionInfoRows_[at] = text;
    }
}

void PanelView::SetHeaderRow(int row, std::string_view text) {
    SetListCell(headerList_, row, text);
}

void PanelView::SetStatusText(std::string_view text) {
    SetText(statusBar_, text);
}

std::string PanelView::StatusText() const {
    return Utf8(WindowText(statusBar_));
}

void PanelView::EnableReload() {
    EnableWindow(reloadButton_, TRUE);
}

void PanelView::PressLoad() const {
    if (IsWindowEnabled(loadButton_) != FALSE) {
        SendMessageW(loadButton_, BM_CLICK, 0, 0);
    }
}

void PanelView::PressReload() const {
    if (IsWindowEnabled(reloadButton_) != FALSE) {
        SendMessageW(reloadButton_, BM_CLICK, 0, 0);
    }
}

bool PanelView::HasFocus() const {
    HWND focus = GetFocus();
    return focus != nullptr && (focus == panel_ || IsChild(panel_, focus) != FALSE);
}

void PanelView::ReplaceLog(std::string_view text) {
    SetText(strip_.log, text);
}

void PanelView::AddLogLine(std::string_view line) {
    const int end = GetWindowTextLengthW(strip_.log);
    const std::wstring added = (end > 0 ? L"\r\n" : L"") + Wide(line);
    SendMessageW(strip_.log, EM_SETSEL, end, end);
    SendMessageW(strip_.log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

void PanelView::SetGaugeMaximum(int maximum) {
    SendMessageW(strip_.gauge, kGaugeSetMaximum, static_cast<WPARAM>(maximum), 0);
}

void PanelView::SetGaugeProgress(int progress) {
    SendMessageW(strip_.gauge, kGaugeSetProgress, static_cast<WPARAM>(progress), 0);
}

void PanelView::SetKindBar(ObjectKind kind, int percent) {
    SendMessageW(strip_.bars.at(KindIndex(kind)), PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void PanelView::ResetProgress() {
    SetGaugeProgress(0);
    for (ObjectKind kind : kAllKinds) {
        SetKindBar(kind, 0);
    }
}

void PanelView::RepaintWindow() {
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void PanelView::Place(int x, int y, int width, int height, int dpi, HFONT font) {
    dpi_ = dpi;
    PlaceControl(panel_, {x, y, width, height}, dpi);
    const auto put = [&](HWND control, const designed::Place& place) {
        const designed::Rect rect =
            designed::Anchored(place, designed::kPanelWidth, designed::kPanelHeight, width, height);
        if (place.edges.keepsOwnSize) {
            SetWindowPos(control, nullptr, Scaled(rect.x, dpi), Scaled(rect.y, dpi), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            PlaceControl(control, rect, dpi);
        }
        if (font != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    };
    if (font != nullptr) {
        // A RichEdit puts a new font on all its text, over the documents' own.
        boxContent_ = {};
    }
    for (HWND label : {baseLabel_, extraLabel_}) {
        const designed::Place& place =
            label == baseLabel_ ? designed::kBaseLabel : designed::kExtraLabel;
        PlaceControl(label, place.rect, dpi);
        put(label, place);
        FitLabel(label);
    }
    put(kindGroup_, designed::kKindGroup);
    for (ObjectKind kind : kAllKinds) {
        const designed::Rect inGroup = designed::KindButtonRect(kind);
        const designed::Rect group = designed::kKindGroup.rect;
        put(kindButtons_.at(KindIndex(kind)),
            {{group.x + inGroup.x, group.y + inGroup.y, inGroup.width, inGroup.height},
             designed::kLeftTop});
    }
    put(loadButton_, designed::kLoadButton);
    put(reloadButton_, designed::kReloadButton);
    put(baseBox_, designed::kBaseBox);
    put(extraBox_, designed::kExtraBox);
    put(selectionInfoList_, designed::kSelectionInfoList);
    SizeColumns(selectionInfoList_, designed::kSelectionInfoCaptionWidth, dpi);
    put(headerList_, designed::kHeaderList);
    SizeColumns(headerList_, designed::kHeaderCaptionWidth, dpi);
    // The edit and its arrows share the designed place, the arrows a scroll bar's width of it.
    put(spinEdit_, designed::kSpinEdit);
    const designed::Rect spin = designed::kSpinEdit.rect;
    const int arrowsWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
    const int spinRight = Scaled(spin.x + spin.width, dpi);
    MoveWindow(spinEdit_, Scaled(spin.x, dpi), Scaled(spin.y, dpi),
               spinRight - arrowsWidth - Scaled(spin.x, dpi), Scaled(spin.height, dpi), TRUE);
    MoveWindow(spinArrows_, spinRight - arrowsWidth, Scaled(spin.y, dpi), arrowsWidth,
               Scaled(spin.height, dpi), TRUE);

    const int bevel = designed::kPanelBevel;
    PlaceControl(statusBar_,
                 {bevel, height - bevel - designed::kStatusBarHeight, width - 2 * bevel,
                  designed::kStatusBarHeight},
                 dpi);
    if (font != nullptr) {
        SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

LRESULT PanelView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0) {
                Guarded(window_,
                        [&] { OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam)); });
            }
            return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            Guarded(window_, [&] { result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam)); });
            return result;
        }
        case WM_DROPFILES:
            Guarded(window_, [&] { OnDrop(reinterpret_cast<HDROP>(wParam)); });
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        default:
            return DefWindowProcW(panel_, message, wParam, lParam);
    }
}

void PanelView::OnCommand(HWND control, WORD code) {
    if (code == EN_SETFOCUS && focused_) {
        focused_();
    }
    if (events_ == nullptr) {
        return;
    }
    if (code == BN_CLICKED) {
        if (control == loadButton_) {
            events_->OnLoad();
            return;
        }
        if (control == reloadButton_) {
            events_->OnReload();
            return;
        }
        for (ObjectKind kind : kAllKinds) {
            if (control == kindButtons_.at(KindIndex(kind))) {
                // One kind at a time: the group keeps the buttons exclusive, not Windows, so
                // that the program can also clear every check mark.
                for (ObjectKind other : kAllKinds) {
                    SetKindChecked(other, other == kind);
                }
                events_->OnKindClicked(kind);
                return;
            }
        }
    }
    if (code == EN_CHANGE && control == spinEdit_ && !spinQuiet_) {
        events_->OnIndexChanged();
        return;
    }
    if (code == EN_SETFOCUS && (control == baseBox_ || control == extraBox_)) {
        events_->OnSelectionChanged(control == baseBox_ ? RecordArea::Base : RecordArea::Extra);
    }
}

// A drop loads its file when it is one file, as LOAD with that file chosen; several files or a
// folder are refused, so that a stray drop loses nothing the panel shows.
void PanelView::OnDrop(HDROP drop) {
    if (events_ == nullptr || DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) {
        return;
    }
    std::wstring file(static_cast<std::size_t>(DragQueryFileW(drop, 0, nullptr, 0)) + 1, L'\0');
    file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (file.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return;
    }
    events_->OnFileDropped(Utf8(file));
}

void PanelView::Open(const std::string& fileName) {
    if (events_ != nullptr) {
        Guarded(window_, [&] { events_->OnFileDropped(fileName); });
    }
}

// A hex box's notifications: its selection moved, or a key is about to reach it (a nonzero
// result keeps the key from the box).
LRESULT PanelView::OnNotify(const NMHDR& header) {
    if (header.code == NM_SETFOCUS && focused_) {
        focused_();
    }
    if (events_ == nullptr || (header.hwndFrom != baseBox_ && header.hwndFrom != extraBox_)) {
        return 0;
    }
    if (header.code == EN_MSGFILTER) {
        return StepByCell(*reinterpret_cast<const MSGFILTER*>(&header)) ? 1 : 0;
    }
    if (header.code == EN_SELCHANGE) {
        events_->OnSelectionChanged(header.hwndFrom == baseBox_ ? RecordArea::Base
                                                                : RecordArea::Extra);
    }
    return 0;
}

// Right, Left, Shift+Right and Shift+Left step whole cells, as in the Qt window: the box's own
// one-character step would be snapped back into its cell at once, and the caret could never
// leave it. Whether the key was handled here.
bool PanelView::StepByCell(const MSGFILTER& key) {
    const bool arrow = key.wParam == VK_RIGHT || key.wParam == VK_LEFT;
    if (key.msg != WM_KEYDOWN || !arrow || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0) {
        return false;
    }
    const RecordArea area = key.nmhdr.hwndFrom == baseBox_ ? RecordArea::Base : RecordArea::Extra;
    SelectHex(area, tessary::StepByCell(HexSelection(area), key.wParam == VK_RIGHT,
                                        GetKeyState(VK_SHIFT) < 0, TextLength(key.nmhdr.hwndFrom)));
    return true;
}

// Keys and the wheel in the spin edit change its text from the keyboard: the record they step
// to keeps the focus here, so that a held key keeps stepping.
LRESULT PanelView::OnSpinEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool fromKeyboard = message == WM_KEYDOWN || message == WM_CHAR ||
                              message == WM_MOUSEWHEEL || message == WM_PASTE;
    if (fromKeyboard) {
        ++spinKeyDepth_;
    }
    const LRESULT result = spinHook_->Forward(edit, message, wParam, lParam);
    if (fromKeyboard) {
        --spinKeyDepth_;
    }
    return result;
}

}  // namespace tessary::win32
