#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "store/panel_store.h"
#include "store/record_layout.h"

namespace tessary {

// Per panel: the hex box inspected last (the one showing the Base or the Extra area; none
// before the first load or selection) and its selection, in characters of that box's text.
struct SelectionMemoryEntry {
    std::optional<RecordArea> LastHexBox;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
};

// Everything the window's handlers share: both panels' stores, the re-entrancy guard and the
// selection memory. Panels are numbered 1 and 2, as their tags are. About 5 MB, so it is
// allocated once on the heap, zero-filled, at full capacity.
struct InspectorState {
    std::array<PanelStore, 2> Stores{};
    // True while a handler itself moves a hex box's selection or refills a view, so that the
    // selection events this raises are ignored.
    bool Updating = false;
    std::array<SelectionMemoryEntry, 2> SelectionMemory{};

    [[nodiscard]] PanelStore& Store(int panel) { return Stores.at(Index(panel)); }
    [[nodiscard]] const PanelStore& Store(int panel) const { return Stores.at(Index(panel)); }
    [[nodiscard]] SelectionMemoryEntry& Memory(int panel) {
        return SelectionMemory.at(Index(panel));
    }

  private:
    [[nodiscard]] static std::size_t Index(int panel) {
        return static_cast<std::size_t>(panel - 1);
    }
};

// Start-up values of both stores, as the window sets them when it is created.
void SetStartupValues(InspectorState& state);

}  // namespace tessary
