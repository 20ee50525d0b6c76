#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// What the change list's controller needs of the window that shows the list, one toolkit at a
// time. Only the user's click on a line comes back (ChangeListController::ClickLine); a line
// the controller selects raises nothing.
class ChangeListPort {
  public:
    virtual ~ChangeListPort() = default;

    // The list's lines, replacing those it held, none selected.
    virtual void ShowLines(const std::vector<std::string>& lines) = 0;
    // The line the panels were moved to, scrolled into view; -1 for none.
    virtual void SelectLine(int line) = 0;
    // The status line under the list.
    virtual void SetStatusText(std::string_view text) = 0;
};

}  // namespace tessary
