#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "controller/fields_window_port.h"
#include "win32/control_hook.h"
#include "win32/control_names.h"
#include "win32/owned_tool_window.h"

namespace tessary {
class FieldsWindowController;
}  // namespace tessary

namespace tessary::win32 {

// The fields window: every field of the leading panel's record kind in a report list view
// (FieldList, red where the panels differ), a filter box (FieldFilter), a find box (FieldFind:
// Enter, Shift+Enter) and a status bar (FieldsStatus), named as the Qt window names them. It
// shows and forwards clicks and keys; the behaviour is its FieldsWindowController's.
class FieldsWindow : public OwnedToolWindow, private FieldsWindowPort {
  public:
    static void RegisterClasses(HINSTANCE instance);

    // owner: the main window, which the fields window stays in front of and is closed with.
    // names: where its controls are named while it is open; it and the controller must outlive
    // the window. closed: called once its window is destroyed (the user closed it), and may
    // delete it.
    FieldsWindow(HWND owner, FieldsWindowController& controller, ControlNames& names,
                 std::function<void()> closed);
    FieldsWindow(const FieldsWindow&) = delete;
    FieldsWindow& operator=(const FieldsWindow&) = delete;
    ~FieldsWindow() override;

    [[nodiscard]] HWND List() const { return list_; }

  private:
    LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout() override;
    void LetGo() override;
    [[nodiscard]] LRESULT PaintRow(NMLVCUSTOMDRAW& draw) const;
    void GiveCellText(LVITEMW& item) const;
    LRESULT OnFindKey(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    void ShowRows(const std::vector<FieldRow>& rows) override;
    void MarkRows(const std::vector<bool>& marked) override;
    void SetTitle(std::string_view title) override;
    void SetStatusText(std::string_view text) override;

    FieldsWindowController& controller_;
    HWND filter_ = nullptr;
    HWND find_ = nullptr;
    HWND list_ = nullptr;
    // The rows shown, which the list asks for as it paints them: a step through the records
    // writes no control but the few rows in view.
    std::vector<FieldRow> rows_;
    std::vector<bool> marked_;
    std::unique_ptr<ControlHook> findHook_;
};

}  // namespace tessary::win32
