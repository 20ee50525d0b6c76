#pragma once

#include <memory>

#include "controller/change_list_controller.h"
#include "controller/fields_window_controller.h"
#include "controller/inspector_state.h"
#include "controller/panel_controller.h"

namespace tessary {

class PanelViewPort;

// Both panels of a window: their stores and selection memory, set to their start-up values,
// a controller for each, comparing with the other and heeding the one updating flag, the
// change list from panel 1's map to panel 2's, and the fields window over both.
class PanelPair {
  public:
    // The views must outlive the pair.
    PanelPair(PanelViewPort& leftView, PanelViewPort& rightView);
    PanelPair(const PanelPair&) = delete;
    PanelPair& operator=(const PanelPair&) = delete;

    // Panel 1 is the left one, panel 2 the right one; throws std::out_of_range for another.
    [[nodiscard]] PanelController& Panel(int number);
    [[nodiscard]] InspectorState& State() { return *state_; }
    [[nodiscard]] ChangeListController& Changes() { return changes_; }
    [[nodiscard]] FieldsWindowController& Fields() { return fields_; }

  private:
    std::unique_ptr<InspectorState> state_;
    PanelController left_;
    PanelController right_;
    ChangeListController changes_;
    FieldsWindowController fields_;
};

}  // namespace tessary
