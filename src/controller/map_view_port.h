#pragma once

#include <string_view>

namespace tessary {

// What a map view's controller needs of the window that shows it, one toolkit at a time.
class MapViewPort {
  public:
    virtual ~MapViewPort() = default;

    // The scene, the transform or the highlighted record changed: paint the view again.
    virtual void Repaint() = 0;
    // The line that names what is under the pointer.
    virtual void SetStatusText(std::string_view text) = 0;
    // The "Changes" toggle: whether it can be pressed (both panels hold a map) and whether it
    // is down.
    virtual void SetChangesToggle(bool available, bool shown) = 0;
    // The system's beep: N found no further change that way.
    virtual void Beep() = 0;
};

}  // namespace tessary
