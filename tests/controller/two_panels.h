#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/panel_controller.h"
#include "controller/panel_pair.h"
#include "fake_panel_view.h"
#include "record_rtf.h"
#include "test_maps.h"

namespace testview {

// Both panels of a window, each a controller over a fake view, paired as the windows pair
// them, with a journal of what both views were told in order.
class TwoPanels : public testing::Test {
  protected:
    TwoPanels() {
        for (int number : {1, 2}) {
            views_.at(Slot(number)) = std::make_unique<FakePanelView>(number, journal_);
        }
        panels_ = std::make_unique<tessary::PanelPair>(View(1), View(2));
        for (int number : {1, 2}) {
            View(number).Attach(Controller(number));
        }
    }

    FakePanelView& View(int panel) { return *views_.at(Slot(panel)); }
    tessary::PanelController& Controller(int panel) { return panels_->Panel(panel); }
    tessary::ChangeListController& Changes() { return panels_->Changes(); }
    tessary::FieldsWindowController& Fields() { return panels_->Fields(); }
    tessary::PanelStore& Store(int panel) { return panels_->State().Store(panel); }
    tessary::SelectionMemoryEntry& Memory(int panel) { return panels_->State().Memory(panel); }
    bool Updating() const { return panels_->State().Updating; }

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

    std::array<std::unique_ptr<FakePanelView>, 2> views_;
    std::unique_ptr<tessary::PanelPair> panels_;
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
