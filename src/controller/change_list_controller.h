#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "controller/change_list.h"
#include "controller/panel_controller.h"

namespace tessary {

class ChangeListPort;

// What changed from panel 1's map (A) to panel 2's (B), as a list that takes the panels there:
// a click on a line or F3 shows its records in both panels, N in a map window's changes picture
// steps the same way. The list is built from the panels' maps when first needed after a load,
// at once while a window shows it.
class ChangeListController {
  public:
    // panelA and panelB must outlive this.
    ChangeListController(PanelController& panelA, PanelController& panelB);
    ~ChangeListController();
    ChangeListController(const ChangeListController&) = delete;
    ChangeListController& operator=(const ChangeListController&) = delete;

    // The list's window opened (it is shown the lines now) or closed (nullptr).
    void Attach(ChangeListPort* port);
    // A click on line: both panels show its records, as a click on the kind and a typed index
    // would; a record only one map holds shows in its own panel, the other panel stays.
    void ClickLine(int line);
    // F3 and Shift+F3, N and Shift+N: both panels to the next or previous line that names
    // records, from the records they show. False, with nothing moved, past either end.
    bool Step(SearchDirection direction);
    // F3 pressed in panel: a step, and the system's beep there past either end.
    void StepFrom(PanelController& panel, SearchDirection direction);

    // The lines, built from the panels' maps if a load made them stale; none unless both
    // panels hold a map.
    [[nodiscard]] const ChangeList& List();

  private:
    void OnPanelEvent(PanelController::Event event);
    void ShowLine(std::size_t at);
    void ShowLinesInPort();
    [[nodiscard]] ShownRecord Shown(const PanelController& panel) const;

    PanelController& panelA_;
    PanelController& panelB_;
    std::array<int, 2> listeners_{};
    ChangeListPort* port_ = nullptr;
    ChangeList list_;
    bool stale_ = true;
    // The line a click or a step showed last.
    std::optional<std::size_t> shownLine_;
};

// The status line's words for a record only one map holds: "wall A 5 has no partner in B".
[[nodiscard]] std::string NoPartnerText(const ChangeLine& line);

}  // namespace tessary
