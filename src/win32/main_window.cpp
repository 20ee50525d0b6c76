/*
 * Builds and runs the inspector's main window: a strip with a gauge, bars and a log above two
 * panels, and the map, change list and fields windows opened from them. The constructor creates
 * the window, then the controls, and sizes the window last, which sends it through Layout. Window
 * messages arrive in HandleMessage. Panel keys reach it as WM_COMMAND after TranslateKeys and act
 * on the panel holding the focus, while context menus go through ShowPanelMenu. Both routes end in
 * the same OpenMap, OpenChanges and OpenFields, which keep at most one window for each slot. Those
 * windows hold references into panels_, so they have to be gone before it.
 */
#include "win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "layout/designed_places.h"
#include "layout/panel_split.h"
#include "win32/command_keys.h"
#include "win32/gauge_control.h"
#include "win32/guarded.h"
#include "win32/open_map_dialog.h"
#include "win32/panel_class.h"
#include "win32/wide_text.h"
#include "win32/window_scale.h"

namespace tessary::win32 {

namespace {

// Registration and CreateWindowExW must use the same name, or the window cannot be created.
constexpr const wchar_t* kWindowClass = L"TessaryWindow";

// Designed as 8-point faces at 96 DPI: 11 pixels high.
HFONT MakeFont(const wchar_t* face, int dpi) {
    // The negative height asks for the height of the characters without the cell's internal
    // leading. MulDiv rounds to the nearest pixel: 8 * 96 / 72 = 10.67 gives 11, and 144 DPI gives
    // 16.
    return CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face);
}

// Used to create the window and again by OuterSize, which needs the same style to work out the
// frame around a client area. WS_CLIPCHILDREN keeps the window's own painting off its controls.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The context menu's items.
constexpr UINT kShowMapId = 1;
constexpr UINT kShowChangesId = 2;
constexpr UINT kShowFieldsId = 3;

}  // namespace

// The static local runs the registration on the first call and keeps its result, a failure
// included. Later calls return that result and ignore their instance.
bool MainWindow::RegisterClasses(HINSTANCE instance) {
    // Once per process: a test program creates many windows.
    static const bool registered = RegisterClassesOnce(instance);
    return registered;
}

// Stops before registering any class when the common controls or the RichEdit library are missing,
// so a false result leaves no window class of the program behind.
bool MainWindow::RegisterClassesOnce(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                                        ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS |
                                                        ICC_STANDARD_CLASSES};
    // The library is loaded for its side effect, the registration of the RichEdit window class,
    // and its handle is not kept. It has to stay loaded as long as a panel may create such a
    // control.
    if (InitCommonControlsEx(&controls) == FALSE || LoadLibraryW(L"Msftedit.dll") == nullptr) {
        return false;
    }
    RegisterGaugeClass(instance);
    RegisterPanelClass(instance);
    MapWindow::RegisterClasses(instance);
    ChangesWindow::RegisterClasses(instance);
    FieldsWindow::RegisterClasses(instance);
    return RegisterWindowClass(instance, {.name = kWindowClass,
                                          .procedure = WindowProcedure<MainWindow>,
                                          .background = GetSysColorBrush(COLOR_BTNFACE),
                                          .icon = LoadIconW(nullptr, IDI_APPLICATION)});
}

// The order matters: the DPI can be read only from an existing window, the controls need that
// window as their parent, and the final size change needs the controls in order to lay them out.
MainWindow::MainWindow(HINSTANCE instance) {
    // Both callbacks read window_ when they are called, not now, so they can be set before the
    // window exists.
    dialog_.ask = [this](const std::string& startAt) { return AskForMapFile(window_, startAt); };
    // TPM_RETURNCMD makes the call wait and return the chosen item's id instead of sending
    // WM_COMMAND. A dismissed menu gives 0.
    chooseFromMenu_ = [this](HMENU menu, POINT at) {
        return static_cast<UINT>(
            TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, window_, nullptr));
    };
    const std::wstring title = Wide(designed::kWindowTitle);
    // Created with no size, because the outer size depends on the DPI of the monitor the window
    // lands on. The last argument hands this object to the window procedure.
    window_ = CreateWindowExW(0, kWindowClass, title.c_str(), kWindowStyle, designed::kWindowLeft,
                              designed::kWindowTop, 0, 0, nullptr, nullptr, instance, this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    names_.Add(L"Form1", window_);
    keys_ = CreatePanelKeys();
    CreateControls();
    // The designed size is that of the client area, so the frame and caption for this DPI are
    // added to it.
    const SIZE outer =
        OuterSize(designed::kClientWidth, designed::kClientHeight, dpi_, kWindowStyle);
    // The size change lays the controls out, through WM_SIZE.
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes things down from the outside in: first the windows that watch the panels, then the events,
// then the window with its controls. After the body the members go in reverse order of
// declaration, so panels_ goes before the ports it was built on, and the ports before their views.
MainWindow::~MainWindow() {
    // Before the panels they follow.
    for (std::unique_ptr<MapWindow>& map : mapWindows_) {
        map.reset();
    }
    changesWindow_.reset();
    fieldsWindow_.reset();
    // The controls raise events while they are destroyed; no one listens any more.
    leftView_->SetEvents(nullptr);
    rightView_->SetEvents(nullptr);
    Detach(window_);
    DestroyWindow(window_);
    // The fonts go after the window, since its controls used them until then.
    DeleteObject(formFont_);
    DeleteObject(logFont_);
    DestroyAcceleratorTable(keys_);
}

// The position in the list picks the panel. Names after the second are ignored, and an empty list
// loads nothing.
void MainWindow::OpenFiles(std::span<const std::string> fileNames) {
    PanelView* const views[] = {leftView_.get(), rightView_.get()};
    for (std::size_t at = 0; at < fileNames.size() && at < 2; ++at) {
        views[at]->Open(fileNames[at]);
    }
}

// The panel number is 1 or 2 and its slot is one less; for any other number at() throws. The
// returned reference holds only until the window is closed, because closing it empties the slot.
MapWindow& MainWindow::OpenMap(int panel) {
    std::unique_ptr<MapWindow>& map = mapWindows_.at(static_cast<std::size_t>(panel - 1));
    if (map == nullptr) {
        // 3 - panel is the other panel: 1 gives 2 and 2 gives 1. The last argument is the window's
        // way to have itself destroyed; it clears the slot, so the next call builds a new window.
        map = std::make_unique<MapWindow>(
            panel, window_, panels_->Panel(panel), panels_->Panel(3 - panel), panels_->Changes(),
            names_, [this, panel] { mapWindows_.at(static_cast<std::size_t>(panel - 1)).reset(); });
    }
    // SW_SHOWNORMAL also restores a window that was minimized, so an open one comes back into
    // sight.
    ShowWindow(map->Handle(), SW_SHOWNORMAL);
    SetFocus(map->View());
    return *map;
}

// One list serves both panels, so unlike the maps there is a single slot and no panel number.
ChangesWindow& MainWindow::OpenChanges() {
    if (changesWindow_ == nullptr) {
        changesWindow_ = std::make_unique<ChangesWindow>(window_, panels_->Changes(), names_,
                                                         [this] { changesWindow_.reset(); });
    }
    ShowWindow(changesWindow_->Handle(), SW_SHOWNORMAL);
    SetFocus(changesWindow_->List());
    return *changesWindow_;
}

// Does not choose the panel itself. A caller that wants a certain panel calls SetLeadingPanel
// first, as the menu and the key command do.
FieldsWindow& MainWindow::OpenFields() {
    if (fieldsWindow_ == nullptr) {
        fieldsWindow_ = std::make_unique<FieldsWindow>(window_, panels_->Fields(), names_,
                                                       [this] { fieldsWindow_.reset(); });
    }
    ShowWindow(fieldsWindow_->Handle(), SW_SHOWNORMAL);
    SetFocus(fieldsWindow_->List());
    return *fieldsWindow_;
}

MapWindow* MainWindow::MapWindowOf(int panel) const {
    return mapWindows_.at(static_cast<std::size_t>(panel - 1)).get();
}

// Finds the panel by comparing the clicked control with the names its view registered, such as
// RichEdit1_Base for panel 1. A control of neither panel gives false, and the caller then leaves
// the message to Windows.
bool MainWindow::ShowPanelMenu(HWND from, LPARAM at) {
    for (int panel : {1, 2}) {
        const std::wstring number = std::to_wstring(panel);
        const bool ours = from == names_.Find(L"RichEdit" + number + L"_Base") ||
                          from == names_.Find(L"RichEdit" + number + L"_Extra") ||
                          from == names_.Find(L"ListView" + number + L"_Header");
        if (!ours) {
            continue;
        }
        // These macros keep the sign, which LOWORD would lose: a monitor to the left of or above
        // the primary one has negative screen coordinates.
        POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        if (at == -1) {
            // From the keyboard (Shift+F10, the menu key): at the control's corner.
            RECT rect;
            GetWindowRect(from, &rect);
            point = {rect.left, rect.top};
        }
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, kShowMapId, Wide(kShowMapItem).c_str());
        AppendMenuW(menu, MF_STRING, kShowChangesId, Wide(kShowChangesItem).c_str());
        AppendMenuW(menu, MF_STRING, kShowFieldsId, Wide(kShowFieldsItem).c_str());
        // The ids start at 1, so 0 can only mean that nothing was chosen. Then no branch below
        // runs.
        const UINT chosen = chooseFromMenu_(menu, point);
        DestroyMenu(menu);
        if (chosen == kShowMapId) {
            Guarded(window_, [&] { OpenMap(panel); });
        } else if (chosen == kShowChangesId) {
            Guarded(window_, [&] { OpenChanges(); });
        } else if (chosen == kShowFieldsId) {
            Guarded(window_, [&] {
                panels_->Fields().SetLeadingPanel(panel);
                OpenFields();
            });
        }
        // Also true when the menu was dismissed: it has been shown, and the message needs no
        // further handling.
        return true;
    }
    return false;
}

// A match is sent straight to window_ as WM_COMMAND and handled before this returns. The caller
// must not dispatch the message again then, or the control would receive the key as well.
bool MainWindow::TranslateKeys(MSG& message) const {
    return TranslateAcceleratorW(window_, keys_, &message) != 0;
}

// Creates the strip first, because the views are given it, then the views, their ports and the
// panel pair.
void MainWindow::CreateControls() {
    // Controls start without a place or size; Layout gives them both. Each is entered in names_ as
    // it is made, which is how Control finds it.
    const auto create = [this](const wchar_t* windowClass, const wchar_t* name, DWORD style,
                               DWORD exStyle = 0) {
        return names_.Add(
            name, CreateWindowExW(exStyle, windowClass, L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                                  window_, nullptr, GetModuleHandleW(nullptr), nullptr));
    };
    strip_.window = window_;
    strip_.gauge = create(kGaugeClass, L"Gauge1_Total", 0);
    // In the order of KindIndex, by which Layout picks each bar's place.
    const std::array<const wchar_t*, kKindCount> barNames = {L"ProgressBar2", L"ProgressBar3",
                                                             L"ProgressBar4"};
    for (std::size_t bar = 0; bar < barNames.size(); ++bar) {
        strip_.bars.at(bar) = create(PROGRESS_CLASSW, barNames.at(bar), PBS_SMOOTH);
        SendMessageW(strip_.bars.at(bar), PBM_SETRANGE32, 0, 100);
    }
    strip_.log = create(WC_EDITW, L"Memo1",
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                        WS_EX_CLIENTEDGE);

    leftView_ = std::make_unique<PanelView>(1, window_, strip_, names_);
    rightView_ = std::make_unique<PanelView>(2, window_, strip_, names_);
    leftPort_ = std::make_unique<Win32PanelViewPort>(*leftView_, dialog_);
    rightPort_ = std::make_unique<Win32PanelViewPort>(*rightView_, dialog_);
    // The pair is built on the ports, and the ports need the pair's controllers, so the
    // controllers are handed over afterwards. The events are connected last, so that no view
    // reaches a port that has no controller yet.
    panels_ = std::make_unique<PanelPair>(*leftPort_, *rightPort_);
    leftPort_->SetController(panels_->Panel(1));
    rightPort_->SetController(panels_->Panel(2));
    leftView_->SetEvents(leftPort_.get());
    rightView_->SetEvents(rightPort_.get());
    // The fields window follows the panel that last had the focus.
    for (PanelView* view : {leftView_.get(), rightView_.get()}) {
        // The number is copied into the listener, because the loop variable is gone by the time
        // the focus changes.
        view->SetFocusListener([this, panel = view->Number()] {
            Guarded(window_, [&] { panels_->Fields().SetLeadingPanel(panel); });
        });
    }
}

// The fonts are made anew only for another DPI; then the ones they replace are returned, to be
// deleted once no control uses them.
std::optional<std::array<HFONT, 2>> MainWindow::MakeFonts() {
    // fontsDpi_ starts at 0, so the first call always makes the fonts.
    if (fontsDpi_ == dpi_) {
        return std::nullopt;
    }
    fontsDpi_ = dpi_;
    // Both are null the first time, which Layout checks for before deleting them.
    const std::array<HFONT, 2> previous = {formFont_, logFont_};
    formFont_ = MakeFont(L"MS Sans Serif", dpi_);
    logFont_ = MakeFont(L"Tahoma", dpi_);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
    return previous;
}

// Everything is placed in designed pixels and scaled last, so that each DPI shows the layout
// the designed one does.
void MainWindow::Layout() {
    // A size message that arrives before CreateControls has run finds nothing to place.
    if (leftView_ == nullptr) {
        return;
    }
    // Controls are told of a font only when it is new: each one re-measures its text.
    const std::optional<std::array<HFONT, 2>> replacedFonts = MakeFonts();
    RECT client;
    GetClientRect(window_, &client);
    const int width = Unscaled(client.right, dpi_);
    const int height = Unscaled(client.bottom, dpi_);
    // Moves a control's designed place with the edges it is anchored to, then scales it. The font
    // is sent only when MakeFonts has made a new one.
    const auto put = [&](HWND control, const designed::Place& place, HFONT font) {
        PlaceControl(control,
                     designed::Anchored(place, designed::kClientWidth, designed::kClientHeight,
                                        width, height),
                     dpi_);
        if (replacedFonts) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    };
    put(strip_.gauge, designed::kGauge, formFont_);
    for (ObjectKind kind : kAllKinds) {
        put(strip_.bars.at(KindIndex(kind)), designed::kBars.at(KindIndex(kind)), formFont_);
    }
    put(strip_.log, designed::kLog, logFont_);

    // The split decides the panels' widths and where the second one starts. Their tops and
    // heights, and the first one's left edge, come from the anchored places below.
    const PanelSplit split = SplitPanels(width, designed::kPanelMinimumWidth);
    const designed::Rect left = designed::Anchored(designed::kLeftPanel, designed::kClientWidth,
                                                   designed::kClientHeight, width, height);
    const designed::Rect right = designed::Anchored(designed::kRightPanel, designed::kClientWidth,
                                                    designed::kClientHeight, width, height);
    // Null when the fonts have not changed.
    HFONT newFont = replacedFonts ? formFont_ : nullptr;
    leftView_->Place(left.x, left.y, split.panel1Width, left.height, dpi_, newFont);
    rightView_->Place(split.panel2Left, right.y, split.panel2Width, right.height, dpi_, newFont);
    // Only now has every control been given its new font, so the old ones can go. Deleting them
    // earlier would leave controls drawing with a dead handle.
    for (HFONT font : replacedFonts.value_or(std::array<HFONT, 2>{})) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            // Windows limits the outer size, so the smallest client area is converted with the
            // frame added, at the current DPI.
            const SIZE smallest = OuterSize(designed::kMinimumClientWidth,
                                            designed::kMinimumClientHeight, dpi_, kWindowStyle);
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMinTrackSize = {smallest.cx, smallest.cy};
            return 0;
        }
        case WM_DPICHANGED:
            // The new density is known before the move lays the window out.
            dpi_ = HIWORD(wParam);
            TakeSuggestedPlace(window_, lParam);
            // Needed even after the move: if the size stays the same, no WM_SIZE comes and the
            // controls would keep the old fonts. If one did come, this pass finds fontsDpi_ up to
            // date and only places the controls again.
            Layout();
            return 0;
        case WM_COMMAND:
            // A high word of 1 with no control handle marks a command that came from an
            // accelerator key. Notifications from controls carry their handle in lParam and go to
            // the default handling.
            if (HIWORD(wParam) == 1 && lParam == 0) {
                const std::optional<WindowCommand> command = CommandOfId(LOWORD(wParam));
                // Only the panel holding the focus acts. When neither has it, or the id stands for
                // no command, the key is used up without effect.
                for (const auto& [view, controller] :
                     {std::pair{leftView_.get(), &panels_->Panel(1)},
                      std::pair{rightView_.get(), &panels_->Panel(2)}}) {
                    if (!command || !view->HasFocus()) {
                        continue;
                    }
                    switch (*command) {
                        case WindowCommand::Load:
                            view->PressLoad();
                            break;
                        case WindowCommand::Reload:
                            view->PressReload();
                            break;
                        case WindowCommand::NextDifference:
                            controller->StepToDifference(SearchDirection::Forward);
                            break;
                        case WindowCommand::PreviousDifference:
                            controller->StepToDifference(SearchDirection::Backward);
                            break;
                        case WindowCommand::NextListedChange:
                            // A structured binding is captured through a copy: clang takes
                            // it by name only in later language versions.
                            Guarded(window_, [this, panel = controller] {
                                panels_->Changes().StepFrom(*panel, SearchDirection::Forward);
                            });
                            break;
                        case WindowCommand::PreviousListedChange:
                            Guarded(window_, [this, panel = controller] {
                                panels_->Changes().StepFrom(*panel, SearchDirection::Backward);
                            });
                            break;
                        case WindowCommand::ShowChangeList:
                            Guarded(window_, [&] { OpenChanges(); });
                            break;
                        case WindowCommand::ShowMap: {
                            const int panel = view->Number();
                            Guarded(window_, [&] { OpenMap(panel); });
                            break;
                        }
                        case WindowCommand::ShowFields: {
                            const int panel = view->Number();
                            Guarded(window_, [&] {
                                // Set before the window opens, so that it starts with the panel
                                // the key was pressed in.
                                panels_->Fields().SetLeadingPanel(panel);
                                OpenFields();
                            });
                            break;
                        }
                        default:
                            break;
                    }
                }
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_CONTEXTMENU:
            // A panel's controls leave the menu to their parents, up to here.
            if (ShowPanelMenu(reinterpret_cast<HWND>(wParam), lParam)) {
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_CLOSE:
            // Destroying the window sends WM_DESTROY, handled below. This object itself lives on
            // until its owner drops it.
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // Makes GetMessageW return 0, which ends the program's message loop; the number given
            // here becomes the exit code.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace tessary::win32
