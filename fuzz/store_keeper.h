#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "mapfile/map_decoder.h"
#include "store/panel_store.h"

namespace tessary::fuzz {

// A panel store that every input finds in the same state. A copy of that state is kept beside
// it, and after a decode only what the decode can have written is copied back: a few slots
// instead of the 2.5 MB a whole store or a fresh decode of a full map would cost per input.
class StoreKeeper {
  public:
    // A panel that has loaded nothing: start-up values, every slot zero.
    StoreKeeper();
    // A panel that has loaded map into a store of start-up values.
    explicit StoreKeeper(std::span<const std::uint8_t> map);

    [[nodiscard]] PanelStore& Live() { return *live_; }
    [[nodiscard]] const PanelStore& Live() const { return *live_; }
    [[nodiscard]] const PanelStore& Kept() const { return *kept_; }

    // Copies back what the decode that gave result can have written: the decoder writes the
    // slots below the number of records it read and the Counts, nothing else; a refused file
    // (no result) writes nothing. The table fields are copied back too, in case a decode broke
    // that rule, so that the next input still starts from the same state.
    void Restore(const std::optional<DecodeResult>& result);

  private:
    std::unique_ptr<PanelStore> kept_;
    std::unique_ptr<PanelStore> live_;
};

// How many slots, from slot 0 on, a decode that read records as counted in result has written.
[[nodiscard]] std::int32_t SlotsWritten(const DecodeResult& result, ObjectKind kind);

}  // namespace tessary::fuzz
