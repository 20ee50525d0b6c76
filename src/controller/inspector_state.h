#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "controller/panel_store.h"
#include "map/record_area.h"

namespace tessary {

// Per panel: the hex box inspected last (the one showing the Base or the Extra area; none
// before the first load or selection) and its selection, in characters of that box's text.
struct SelectionMemoryEntry {
    std::optional<RecordArea> LastHexBox;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
};

// Both panels' stores, about 5 MB at full capacity, allocated once on the heap. They come
// zeroed from the allocator rather than being zero-filled: for a block this large it hands out
// fresh zero pages, so memory is touched only where a load writes, and start-up spends neither
// the time nor 5 MB of resident memory on zeros.
class PanelStores {
  public:
    static constexpr std::size_t kCount = 2;

    PanelStores();  // throws std::bad_alloc
    ~PanelStores();
    PanelStores(const PanelStores&) = delete;
    PanelStores& operator=(const PanelStores&) = delete;

    // Throws std::out_of_range past the last store.
    [[nodiscard]] PanelStore& at(std::size_t index);
    [[nodiscard]] const PanelStore& at(std::size_t index) const;
    [[nodiscard]] PanelStore* begin() { return stores_; }
    [[nodiscard]] PanelStore* end() { return stores_ + kCount; }

  private:
    PanelStore* stores_;
};

// Everything the window's handlers share: both panels' stores, the re-entrancy guard and the
// selection memory. Panels are numbered 1 and 2, as their tags are.
struct InspectorState {
    PanelStores Stores;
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
