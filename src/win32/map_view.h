#pragma once

#include <windows.h>

#include "win32/window_class.h"

namespace tessary {
class MapViewController;
}

namespace tessary::win32 {

// A map window's map, a child window: it paints the scene its controller shows and its legend
// in the font it is given (WM_SETFONT), through a memory bitmap so that a drag does not
// flicker, and hands the mouse and keys to it; what they do is the controller's. WM_PRINTCLIENT
// paints the same into the device context it is given.
class MapView {
  public:
    static void RegisterViewClass(HINSTANCE instance);

    explicit MapView(HWND parent);
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;
    ~MapView() = default;

    [[nodiscard]] HWND Handle() const { return window_; }
    // The controller must outlive the view's messages; null once it is gone.
    void SetController(MapViewController* controller) { controller_ = controller; }

  private:
    friend LRESULT CALLBACK WindowProcedure<MapView>(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam);
    // A plain window's until the controller is set and once it is gone; what the controller
    // throws stays inside.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintInto(HDC dc, const RECT& client);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;  // the legend's, owned by the parent
    MapViewController* controller_ = nullptr;
};

}  // namespace tessary::win32
