#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/change_list_port.h"
#include "win32/control_names.h"
#include "win32/owned_tool_window.h"

namespace tessary {
class ChangeListController;
}  // namespace tessary

namespace tessary::win32 {

// The main window's change list: what changed from panel 1's map (A) to panel 2's (B), a line
// each in a report list view, and a status bar, named as the Qt window names them
// (ChangesWindow, ChangeList, ChangesStatus). It shows and forwards a click on a line; the
// behaviour is its ChangeListController's.
class ChangesWindow : public OwnedToolWindow, private ChangeListPort {
  public:
    static void RegisterClasses(HINSTANCE instance);

    // owner: the main window, which the list stays in front of and is closed with. names: where
    // its controls are named while it is open; it and the controller must outlive the window.
    // closed: called once its window is destroyed (the user closed it), and may delete it.
    ChangesWindow(HWND owner, ChangeListController& controller, ControlNames& names,
                  std::function<void()> closed);
    ChangesWindow(const ChangesWindow&) = delete;
    ChangesWindow& operator=(const ChangesWindow&) = delete;
    ~ChangesWindow() override;

    [[nodiscard]] HWND List() const { return list_; }

  private:
    LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout() override;
    void LetGo() override;

    void ShowLines(const std::vector<std::string>& lines) override;
    void SelectLine(int line) override;
    void SetStatusText(std::string_view text) override;

    ChangeListController& controller_;
    HWND list_ = nullptr;
};

}  // namespace tessary::win32
