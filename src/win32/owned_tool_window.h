#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/control_names.h"
#include "win32/window_class.h"

namespace tessary::win32 {

// A top-level window the main window owns beside the panels (a map window, the change list, the
// fields window): it stays in front of the main window and is closed with it, names its
// controls while it is open, ends with a status bar along its bottom edge and follows the
// monitor's DPI. A window the user closes tells its owner through closed, which may delete it.
class OwnedToolWindow {
  public:
    // The class of a kind of tool window: one procedure for all of them.
    static void RegisterToolClass(HINSTANCE instance, const wchar_t* className);

    OwnedToolWindow(const OwnedToolWindow&) = delete;
    OwnedToolWindow& operator=(const OwnedToolWindow&) = delete;

    [[nodiscard]] HWND Handle() const { return window_; }

    // Every tool window's style: sizes between client area and window are reckoned with it.
    static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

  protected:
    // names: where its controls are named while it is open, which must outlive it.
    OwnedToolWindow(ControlNames& names, std::function<void()> closed);
    // A tool window's own destructor calls Close: only it can still let go of what it shows.
    virtual ~OwnedToolWindow();

    // From the own constructor: the window of a class RegisterToolClass registered, named
    // windowName, laid out by Layout from its first size on.
    void Create(const wchar_t* className, const std::wstring& title, HWND owner,
                std::wstring windowName);
    // Names control (a child of Handle) for the window's life and returns it.
    HWND Name(std::wstring name, HWND control);
    // The status bar along the bottom edge, named name, in the system's dialog font.
    HWND CreateStatusBar(std::wstring name);
    // Last in the own constructor: attach connects the window to what it shows, then the client
    // area takes its first size, designed at 96 DPI. A throwing attach closes the window, since
    // no destructor runs for a half-made one.
    void Open(const std::function<void()>& attach, int designedWidth, int designedHeight);
    // The attach of a window to a controller that is handed the window's port.
    template <typename Controller, typename Port>
    static std::function<void()> AttachTo(Controller& controller, Port& port) {
        return [&controller, &port] { controller.Attach(&port); };
    }
    // Destroys the window the program closes (its owner going, or a half-made window's
    // constructor giving up) without telling the owner that is deleting it. Idempotent.
    void Close();

    [[nodiscard]] int Dpi() const { return dpi_; }
    [[nodiscard]] HWND StatusBar() const { return status_; }
    // The status bar's height, after it has placed itself along the bottom edge.
    [[nodiscard]] int PlaceStatusBar() const;
    void ShowStatus(std::string_view text) const;

    // What the tool window does with the messages the common ones (its end, its size, its
    // DPI) leave.
    virtual LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Called when the window moved to a monitor of another density (Dpi() is the new one),
    // before its controls are laid out again.
    virtual void DpiChanged() {}
    // Places the controls in the client area; called before all of them exist as well.
    virtual void Layout() = 0;
    // Lets go of what the window shows (its controller), before the window goes: nothing may
    // reach the controller once it is gone.
    virtual void LetGo() = 0;

  private:
    friend LRESULT CALLBACK WindowProcedure<OwnedToolWindow>(HWND window, UINT message,
                                                             WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Destroy();
    void Forget();

    HWND window_ = nullptr;
    ControlNames& names_;
    std::vector<std::wstring> namesGiven_;
    std::function<void()> closed_;
    int dpi_ = 96;
    HWND status_ = nullptr;
};

}  // namespace tessary::win32
