#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/map_view_port.h"
#include "win32/control_names.h"
#include "win32/map_view.h"
#include "win32/owned_tool_window.h"

namespace tessary {
class ChangeListController;
class MapViewController;
class PanelController;
}  // namespace tessary

namespace tessary::win32 {

// A panel's map window: the "Changes" toggle, the map and a status bar naming what is under the
// pointer, named as the Qt window names them (MapWindow1, MapView1, ChangesButton1,
// MapStatus1). It shows and forwards; the behaviour is its MapViewController's.
class MapWindow : public OwnedToolWindow, private MapViewPort {
  public:
    // The map window's and its map's.
    static void RegisterClasses(HINSTANCE instance);

    // panel: 1 or 2, the number of own. owner: the main window, which the map window stays in
    // front of and is closed with. names: where its controls are named while it is open; it and
    // both controllers must outlive the map window. closed: called once its window is destroyed
    // (the user closed it), and may delete it.
    // changes: the change list N steps through, which must outlive the map window too.
    MapWindow(int panel, HWND owner, PanelController& own, PanelController& other,
              ChangeListController& changes, ControlNames& names, std::function<void()> closed);
    MapWindow(const MapWindow&) = delete;
    MapWindow& operator=(const MapWindow&) = delete;
    ~MapWindow() override;

    [[nodiscard]] HWND View() const { return view_->Handle(); }
    [[nodiscard]] MapViewController& Controller() const { return *controller_; }

  private:
    LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout() override;
    void LetGo() override;
    void DpiChanged() override;
    // The message font at the window's DPI, made anew and handed to every control.
    void SetFonts();

    void Repaint() override;
    void SetStatusText(std::string_view text) override;
    void SetChangesToggle(bool available, bool shown) override;
    void Beep() override;

    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    // Deleted after the destructor's body has destroyed the controls that use it.
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font_;
    HWND changesButton_ = nullptr;
    std::unique_ptr<MapView> view_;
    std::unique_ptr<MapViewController> controller_;
};

}  // namespace tessary::win32
