#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "controller/panel_pair.h"
#include "win32/changes_window.h"
#include "win32/control_names.h"
#include "win32/fields_window.h"
#include "win32/map_window.h"
#include "win32/panel_view.h"
#include "win32/progress_strip.h"
#include "win32/win32_panel_view_port.h"
#include "win32/window_class.h"

namespace tessary::win32 {

// The Win32 window: the top strip (gauge, three bars, log) and two panels, at their designed
// places scaled to the monitor's DPI, the panels sharing the width as the Qt window's do.
class MainWindow {
  public:
    // Registers the window classes and loads the RichEdit library; false when that fails.
    static bool RegisterClasses(HINSTANCE instance);

    explicit MainWindow(HINSTANCE instance);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    [[nodiscard]] HWND Handle() const { return window_; }
    // A control by the name the Qt window gives the same widget.
    [[nodiscard]] HWND Control(std::wstring_view name) const { return names_.Find(name); }
    [[nodiscard]] const auto& NamedControls() const { return names_.All(); }
    // Turns the keys of the panel commands (kKeyCommands) into those commands, for the panel
    // holding the focus; true when message was one of them.
    bool TranslateKeys(MSG& message) const;
    // Loads the maps of the command line (UTF-8), the first into panel 1 and the second into
    // panel 2, each as LOAD loads a chosen file, an error shown as LOAD shows it.
    void OpenFiles(std::span<const std::string> fileNames);
    // Replaces the open dialog, for tests.
    void SetFileAsker(FileAsker asker) { dialog_.ask = std::move(asker); }

    // Opens panel's map window (1 or 2), or brings the open one to the front.
    MapWindow& OpenMap(int panel);
    // Panel's map window while it is open, else null.
    [[nodiscard]] MapWindow* MapWindowOf(int panel) const;
    // Opens the change list of both panels' maps, or brings the open one to the front.
    ChangesWindow& OpenChanges();
    // The change list's window while it is open, else null.
    [[nodiscard]] ChangesWindow* ChangesWindowOf() const { return changesWindow_.get(); }
    // Opens the fields window over the panel that last had the focus, or brings the open one to
    // the front.
    FieldsWindow& OpenFields();
    // The fields window while it is open, else null.
    [[nodiscard]] FieldsWindow* FieldsWindowOf() const { return fieldsWindow_.get(); }
    // Shows a context menu at a point on the screen and returns the chosen item's command, 0
    // for none.
    using MenuChooser = std::function<UINT(HMENU menu, POINT at)>;
    // Replaces the context menus' tracking, for tests.
    void SetMenuChooser(MenuChooser chooser) { chooseFromMenu_ = std::move(chooser); }

  private:
    static bool RegisterClassesOnce(HINSTANCE instance);
    friend LRESULT CALLBACK WindowProcedure<MainWindow>(HWND window, UINT message, WPARAM wParam,
                                                        LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    std::optional<std::array<HFONT, 2>> MakeFonts();
    void Layout();
    // The menu of a panel's hex boxes and header list; true when from is one of them.
    bool ShowPanelMenu(HWND from, LPARAM at);

    HWND window_ = nullptr;
    ControlNames names_;
    ProgressStrip strip_;
    SharedDialog dialog_;
    std::unique_ptr<PanelView> leftView_;
    std::unique_ptr<PanelView> rightView_;
    std::unique_ptr<Win32PanelViewPort> leftPort_;
    std::unique_ptr<Win32PanelViewPort> rightPort_;
    std::unique_ptr<PanelPair> panels_;
    int dpi_ = 96;
    HFONT formFont_ = nullptr;
    HFONT logFont_ = nullptr;
    int fontsDpi_ = 0;
    HACCEL keys_ = nullptr;
    MenuChooser chooseFromMenu_;
    // After the panels: a map window's controller listens to them.
    std::array<std::unique_ptr<MapWindow>, 2> mapWindows_;
    std::unique_ptr<ChangesWindow> changesWindow_;
    std::unique_ptr<FieldsWindow> fieldsWindow_;
};

}  // namespace tessary::win32
