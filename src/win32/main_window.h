#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "controller/panel_pair.h"
#include "win32/control_names.h"
#include "win32/panel_port.h"
#include "win32/panel_view.h"
#include "win32/progress_strip.h"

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
    // Turns the window's keys (Ctrl+O is LOAD, F5 RELOAD, F3 and Shift+F3 the next and the
    // previous difference, for the panel holding the focus) into their commands; true when
    // message was one of them.
    bool TranslateKeys(MSG& message) const;
    // Loads the maps of the command line (UTF-8), the first into panel 1 and the second into
    // panel 2, each as LOAD loads a chosen file, an error shown as LOAD shows it.
    void OpenFiles(std::span<const std::string> fileNames);
    // Replaces the open dialog, for tests.
    void SetFileAsker(FileAsker asker) { dialog_.ask = std::move(asker); }

  private:
    static bool RegisterClassesOnce(HINSTANCE instance);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    std::optional<std::array<HFONT, 2>> MakeFonts();
    void Layout();

    HWND window_ = nullptr;
    ControlNames names_;
    ProgressStrip strip_;
    SharedDialog dialog_;
    std::unique_ptr<PanelView> leftView_;
    std::unique_ptr<PanelView> rightView_;
    std::unique_ptr<PanelPort> leftPort_;
    std::unique_ptr<PanelPort> rightPort_;
    std::unique_ptr<PanelPair> panels_;
    int dpi_ = 96;
    HFONT formFont_ = nullptr;
    HFONT logFont_ = nullptr;
    int fontsDpi_ = 0;
    HACCEL keys_ = nullptr;
};

}  // namespace tessary::win32
