#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace tessary::win32 {

// The window's controls by the names the Qt window gives its widgets ("Button1_LOAD",
// "RichEdit2_Extra"), so that tests and tools find a control the same way in both.
class ControlNames {
  public:
    HWND Add(std::wstring name, HWND control) {
        controls_[std::move(name)] = control;
        return control;
    }
    // A control that is destroyed before the window, as a map window is on closing.
    void Remove(std::wstring_view name) {
        const auto found = controls_.find(name);
        if (found != controls_.end()) {
            controls_.erase(found);
        }
    }
    [[nodiscard]] HWND Find(std::wstring_view name) const {
        const auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second;
    }

    [[nodiscard]] const std::map<std::wstring, HWND, std::less<>>& All() const { return controls_; }

  private:
    std::map<std::wstring, HWND, std::less<>> controls_;
};

}  // namespace tessary::win32
