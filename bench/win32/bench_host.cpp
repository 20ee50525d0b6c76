// Times the Win32 window's work inside one process, for tessary_win32_window_bench, which runs
// this program under Wine and is a Google Benchmark program itself. Each request on standard
// input, "OPERATION COUNT", is answered on standard output with COUNT times in seconds on one
// line, or with "error TEXT". The operations:
//
//   start       the window created, shown and painted, as the program starts it
//   bare-start  a bare window of the same size with the same native controls, no program
//   step        panel 1's index written while both panels compare sprites: the index change,
//               the four RichEdit boxes given their RTF documents (panel 2's come out the same
//               at every step, and stay), the selection put back and decoded
//   plain-step  the same four RichEdit boxes given the same texts as plain text
//   fields-step a step with the fields window open, which follows both panels
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "comparison_maps.h"
#include "layout/designed_places.h"
#include "mapfile/header_values.h"
#include "win32/gauge_control.h"
#include "win32/main_window.h"

namespace {

// The steps go round the first sprites: what a step costs does not depend on which sprite it
// shows, and taking every box's texts at every step first would take long under Wine.
constexpr int kStepRing = 256;
namespace designed = tessary::designed;
using tessary::kAllKinds;
using tessary::KindIndex;
using tessary::ObjectKind;
using tessary::win32::kGaugeClass;
using tessary::win32::MainWindow;

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Clock {
  public:
    Clock() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    [[nodiscard]] double Seconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(frequency_.QuadPart);
    }

  private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};

double StartWindow() {
    const Clock clock;
    MainWindow window(GetModuleHandleW(nullptr));
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    UpdateWindow(window.Handle());
    Pump();
    return clock.Seconds();
}

// The baseline: a window that a hand-written Win32 program would make to look the same: the
// same native controls at the same designed places, in the same fonts, with the same captions
// and list rows, created in one pass, with no stores, no controller and no layout of ours.
constexpr const wchar_t* kBareClass = L"TessaryBareWindow";

class BareWindow {
  public:
    BareWindow() {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        window_ = CreateWindowExW(0, kBareClass, L"Bare", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  designed::kWindowLeft, designed::kWindowTop, 712, 522, nullptr,
                                  nullptr, instance, nullptr);
        formFont_ = Font(L"MS Sans Serif");
        logFont_ = Font(L"Tahoma");
        Child(window_, kGaugeClass, L"", designed::kGauge, 0);
        for (const designed::Place& bar : designed::kBars) {
            Child(window_, PROGRESS_CLASSW, L"", bar, PBS_SMOOTH);
        }
        HWND log = Child(window_, WC_EDITW, L"", designed::kLog,
                         ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_EX_CLIENTEDGE);
        SendMessageW(log, WM_SETFONT, reinterpret_cast<WPARAM>(logFont_), FALSE);
        for (const designed::Place& place : {designed::kLeftPanel, designed::kRightPanel}) {
            Panel(place);
        }
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        Pump();
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    ~BareWindow() {
        DestroyWindow(window_);
        DeleteObject(formFont_);
        DeleteObject(logFont_);
        Pump();
    }

  private:
    static HFONT Font(const wchar_t* face) {
        return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, face);
    }

    HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text,
               const designed::Place& place, DWORD style, DWORD exStyle = 0) const {
        const designed::Rect& rect = place.rect;
        HWND control = CreateWindowExW(
            exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, rect.x,
            rect.y, rect.width, rect.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
        return control;
    }

    void List(HWND panel, const designed::Place& place, std::span<const std::string_view> rows,
              int captionWidth) const {
        HWND list = Child(panel, WC_LISTVIEWW, L"", place, LVS_REPORT | LVS_NOCOLUMNHEADER,
                          WS_EX_CLIENTEDGE);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = captionWidth;
        ListView_InsertColumn(list, 0, &column);
        column.cx = place.rect.width - captionWidth - 4;
        ListView_InsertColumn(list, 1, &column);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            std::wstring caption(rows[row].begin(), rows[row].end());
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.pszText = caption.data();
            ListView_InsertItem(list, &item);
        }
    }

    void Panel(const designed::Place& place) const {
        HWND panel = Child(window_, WC_STATICW, L"", place, SS_ETCHEDFRAME);
        Child(panel, WC_STATICW, L"Base", designed::kBaseLabel, SS_LEFT);
        Child(panel, WC_STATICW, L"Extra", designed::kExtraLabel, SS_LEFT);
        for (ObjectKind kind : kAllKinds) {
            const designed::Rect inGroup = designed::KindButtonRect(kind);
            const designed::Rect& group = designed::kKindGroup.rect;
            const std::string_view caption = designed::kKindCaptions.at(KindIndex(kind));
            Child(panel, WC_BUTTONW, std::wstring(caption.begin(), caption.end()).c_str(),
                  {{group.x + inGroup.x, group.y + inGroup.y, inGroup.width, inGroup.height},
                   designed::kLeftTop},
                  BS_RADIOBUTTON);
        }
        Child(panel, WC_BUTTONW, L"", designed::kKindGroup, BS_GROUPBOX);
        Child(panel, WC_BUTTONW, L"LOAD", designed::kLoadButton, BS_PUSHBUTTON);
        Child(panel, WC_BUTTONW, L"RELOAD", designed::kReloadButton, BS_PUSHBUTTON);
        for (const designed::Place& box : {designed::kBaseBox, designed::kExtraBox}) {
            Child(panel, MSFTEDIT_CLASS, L"", box, ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                  WS_EX_CLIENTEDGE);
        }
        List(panel, designed::kSelectionInfoList, designed::kSelectionInfoCaptions,
             designed::kSelectionInfoCaptionWidth);
        List(panel, designed::kHeaderList, tessary::kHeaderRowNames, designed::kHeaderCaptionWidth);
        Child(panel, STATUSCLASSNAMEW, L"",
              {{2, designed::kPanelHeight - 2 - designed::kStatusBarHeight, 348,
                designed::kStatusBarHeight},
               designed::kLeftTop},
              CCS_NOPARENTALIGN | CCS_NORESIZE);
        HWND edit = Child(panel, WC_EDITW, L"", designed::kSpinEdit, ES_LEFT, WS_EX_CLIENTEDGE);
        HWND arrows = Child(panel, UPDOWN_CLASSW, L"", designed::kSpinEdit,
                            UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
        SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    }

    HWND window_ = nullptr;
    HFONT formFont_ = nullptr;
    HFONT logFont_ = nullptr;
};

double StartBareWindow() {
    const Clock clock;
    const BareWindow window;
    return clock.Seconds();
}

bool RegisterBareClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kBareClass;
    return RegisterClassExW(&windowClass) != 0;
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Both panels loaded with the sprite maps and on Sprite, through LOAD and the kind buttons,
// and four bytes selected in panel 1's Base box, as a user leaves them.
class Comparison {
  public:
    Comparison() : window_(GetModuleHandleW(nullptr)) {
        // Not made the active window: Wine's other windows, a test's perhaps, keep the focus.
        ShowWindow(window_.Handle(), SW_SHOWNOACTIVATE);
        Pump();
        for (int panel = 1; panel <= 2; ++panel) {
            const std::string map = comparisonmaps::WriteSpriteMap(panel == 1);
            window_.SetFileAsker([map](const std::string&) { return map; });
            SendMessageW(Control(panel, L"Button#_LOAD"), BM_CLICK, 0, 0);
            SendMessageW(Control(panel, L"RadioButton#_Sprite"), BM_CLICK, 0, 0);
            Pump();
        }
        CHARRANGE selection{12, 23};
        SendMessageW(Box(0), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        Pump();
        // What the four boxes show at each index, taken from the window itself.
        shown_.resize(kStepRing);
        for (int index = 0; index < kStepRing; ++index) {
            WriteIndex(index);
            for (std::size_t box = 0; box < 4; ++box) {
                shown_[static_cast<std::size_t>(index)][box] = TextOf(Box(box));
            }
        }
    }

    [[nodiscard]] bool Ready() const { return TextOf(Box(3)).size() > 100; }

    // The fields window open during the steps, or closed as the user closes it.
    void ShowFields(bool shown) {
        tessary::win32::FieldsWindow* fields = window_.FieldsWindowOf();
        if (shown && fields == nullptr) {
            window_.OpenFields();
        } else if (!shown && fields != nullptr) {
            SendMessageW(fields->Handle(), WM_CLOSE, 0, 0);
        }
        Pump();
    }

    double Step() {
        index_ = (index_ + 1) % kStepRing;
        const Clock clock;
        WriteIndex(index_);
        const double seconds = clock.Seconds();
        Pump();
        return seconds;
    }

    double PlainStep() {
        index_ = (index_ + 1) % kStepRing;
        const auto& texts = shown_[static_cast<std::size_t>(index_)];
        const Clock clock;
        for (std::size_t box = 0; box < 4; ++box) {
            SetWindowTextW(Box(box), texts[box].c_str());
        }
        const double seconds = clock.Seconds();
        Pump();
        return seconds;
    }

  private:
    [[nodiscard]] HWND Control(int panel, std::wstring pattern) const {
        pattern.replace(pattern.find(L'#'), 1, std::to_wstring(panel));
        return window_.Control(pattern);
    }
    [[nodiscard]] HWND Box(std::size_t box) const {
        return Control(box < 2 ? 1 : 2, box % 2 == 0 ? L"RichEdit#_Base" : L"RichEdit#_Extra");
    }
    void WriteIndex(int index) const {
        SetWindowTextW(Control(1, L"SpinEdit#"), std::to_wstring(index).c_str());
    }

    MainWindow window_;
    std::vector<std::array<std::wstring, 4>> shown_;
    int index_ = 0;
};

}  // namespace

int main() {
    if (!MainWindow::RegisterClasses(GetModuleHandleW(nullptr)) || !RegisterBareClass()) {
        std::cout << "error the window classes could not be registered" << std::endl;
        return 1;
    }
    std::unique_ptr<Comparison> comparison;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream request(line);
        std::string operation;
        long count = 0;
        request >> operation >> count;
        const bool stepping =
            operation == "step" || operation == "plain-step" || operation == "fields-step";
        if (stepping && !comparison) {
            comparison = std::make_unique<Comparison>();
            if (!comparison->Ready()) {
                std::cout << "error the comparison could not be set up" << std::endl;
                continue;
            }
        }
        if (stepping) {
            comparison->ShowFields(operation == "fields-step");
        }
        std::ostringstream times;
        times.precision(9);
        for (long k = 0; k < count; ++k) {
            double seconds = 0;
            if (operation == "start") {
                seconds = StartWindow();
            } else if (operation == "bare-start") {
                seconds = StartBareWindow();
            } else if (operation == "step" || operation == "fields-step") {
                seconds = comparison->Step();
            } else if (operation == "plain-step") {
                seconds = comparison->PlainStep();
            } else {
                times.str("error unknown operation " + operation);
                break;
            }
            times << (k == 0 ? "" : " ") << seconds;
        }
        std::cout << times.str() << std::endl;
    }
    return 0;
}
