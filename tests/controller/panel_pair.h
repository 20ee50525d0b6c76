#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/panel_controller.h"
#include "fake_panel_view.h"
#include "record_rtf.h"
#include "store/inspector_state.h"
#include "test_maps.h"

namespace testview {

// Both panels of a window, each a controller over a fake view, sharing the updating flag as
// the window's do, with a journal of what both views were told in order.
class PanelPair : public testing::Test {
  protected:
    PanelPair() {
        tessary::SetStartupValues(*state_);
        for (int number : {1, 2}) {
            auto& view = views_.at(Slot(number));
            view = std::make_unique<FakePanelView>(number, journal_);
            controllers_.at(Slot(number)) = std::make_unique<tessary::PanelController>(
                number == 1 ? tessary::PanelController::Side::Left
                            : tessary::PanelController::Side::Right,
                *view, state_->Store(number), state_->Memory(number), state_->Updating);
            view->Attach(*controllers_.at(Slot(number)));
        }
        Controller(1).SetOther(Controller(2));
        Controller(2).SetOther(Controller(1));
    }

    FakePanelView& View(int panel) { return *views_.at(Slot(panel)); }
    tessary::PanelController& Controller(int panel) { return *controllers_.at(Slot(panel)); }
    tessary::PanelStore& Store(int panel) { return state_->Store(panel); }
    tessary::SelectionMemoryEntry& Memory(int panel) { return state_->Memory(panel); }
    bool Updating() const { return state_->Updating; }

    // Writes recipe to a fresh file and loads it into a panel through LOAD and its dialog.
    std::string LoadMap(int panel, const testmap::MapRecipe& recipe, const std::string& name) {
        const std::string path = testmap::WriteTempFile(name, testmap::WriteMap(recipe));
        View(panel).AnswerDialogWith(path);
        Controller(panel).Load();
        return path;
    }

    std::vector<std::string> journal_;

  private:
    static std::size_t Slot(int panel) { return static_cast<std::size_t>(panel - 1); }

    std::unique_ptr<tessary::InspectorState> state_ = std::make_unique<tessary::InspectorState>();
    std::array<std::unique_ptr<FakePanelView>, 2> views_;
    std::array<std::unique_ptr<tessary::PanelController>, 2> controllers_;
};

// The plain cells a box shows for bytes: "10 11 12", no blank after the last.
inline std::string PlainCells(std::span<const std::uint8_t> bytes) {
    std::string cells = testrtf::CellText(bytes);
    if (!cells.empty()) {
        cells.pop_back();
    }
    return cells;
}

}  // namespace testview
