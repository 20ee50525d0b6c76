#pragma once

#include <QWidget>

#include "widgets/kind_group.h"
#include "widgets/panel.h"

namespace tessary {

// A panel's children in the order of its child list, the order by which the shared handlers
// address the controls of the panel that raised an event.
enum PanelChild : int {
    kBaseLabel = 0,
    kExtraLabel = 1,
    kKindGroup = 2,
    kLoadButton = 3,
    kReloadButton = 4,
    kBaseHexBox = 5,
    kExtraHexBox = 6,
    kSelectionInfoList = 7,
    kStatusBar = 8,
    kIndexSpinEdit = 9,
    kHeaderList = 10,
};

inline constexpr int kPanelChildCount = 11;

// The panel of a control that stands directly on it.
[[nodiscard]] inline Panel* PanelOf(const QWidget* control) {
    return qobject_cast<Panel*>(control->parentWidget());
}

// The panel of a kind button: the button stands in the kind group, the group on the panel.
[[nodiscard]] inline Panel* PanelOfKindButton(const QWidget* button) {
    return qobject_cast<Panel*>(button->parentWidget()->parentWidget());
}

// The control at index of the panel's child list, as the type that index always holds.
template <typename Control>
[[nodiscard]] Control* Child(const Panel* panel, PanelChild index) {
    return static_cast<Control*>(panel->child(index));
}

}  // namespace tessary
