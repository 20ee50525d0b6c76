/*
 * Builds both panels over one shared InspectorState and hands each out by number.
 */
#include "controller/panel_pair.h"

#include <stdexcept>

namespace tessary {

// state_ is declared before the panels, so it already exists when their initializers dereference
// it.
PanelPair::PanelPair(PanelViewPort& leftView, PanelViewPort& rightView)
    : state_(std::make_unique<InspectorState>()),
      left_(PanelController::Side::Left, leftView, state_->Store(1), state_->Memory(1),
            state_->Updating),
      right_(PanelController::Side::Right, rightView, state_->Store(2), state_->Memory(2),
             state_->Updating),
      changes_(left_, right_),
      fields_(left_, right_) {
    SetStartupValues(*state_);
    // Each panel can be given the other only once both are constructed.
    left_.SetOther(right_);
    right_.SetOther(left_);
}

PanelController& PanelPair::Panel(int number) {
    switch (number) {
        case 1:
            return left_;
        case 2:
            return right_;
        default:
            throw std::out_of_range("no panel of that number");
    }
}

}  // namespace tessary
