#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "map/map.h"

namespace tessary::fuzz {

// A map that every input finds in the same state. A copy of that state is kept beside it, and
// after a decode only what the decode can have written is copied back: the header, the file's
// facts, the counts and a few slots instead of the 2.5 MB a whole map or a fresh decode of a
// full map would cost per input.
class MapKeeper {
  public:
    // A map as a panel holds it before its first load: every value and every slot zero.
    MapKeeper();
    // The map decoded from file.
    explicit MapKeeper(std::span<const std::uint8_t> file);

    [[nodiscard]] Map& Live() { return *live_; }
    [[nodiscard]] const Map& Live() const { return *live_; }
    [[nodiscard]] const Map& Kept() const { return *kept_; }

    // Copies back what the last load into Live can have written: the decoder writes the
    // header, the file's facts and the Counts afresh and the slots below the number of records
    // it read, nothing else; a refused file (decoded false) writes nothing. The header, facts
    // and Counts are copied back after a refusal too, in case a load broke that rule, so that
    // the next input still starts from the same state.
    void Restore(bool decoded);

  private:
    std::unique_ptr<Map> kept_;
    std::unique_ptr<Map> live_;
};

// How many slots, from slot 0 on, the decode that gave map has written of kind.
[[nodiscard]] std::int32_t SlotsWritten(const Map& map, ObjectKind kind);

// Copies all of from into to but its slots: the header (values, blocks and sky table), the
// file's facts and each kind's Count.
void CopyAllButSlots(const Map& from, Map& to);

}  // namespace tessary::fuzz
