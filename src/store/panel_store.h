#pragma once

#include <array>
#include <cstdint>

#include "store/object_kind.h"

namespace tessary {

// Fixed capacity of every kind's table and of a slot's two areas. Nothing from a file may
// reach past these.
inline constexpr std::int32_t kSlotCapacity = 8192;
inline constexpr std::int32_t kBaseAreaSize = 44;
inline constexpr std::int32_t kExtraAreaSize = 60;

// One record's place in a panel: its descrambled fixed-size part, then its extra record.
struct RecordSlot {
    std::array<std::uint8_t, kBaseAreaSize> Base{};
    std::array<std::uint8_t, kExtraAreaSize> Extra{};
};

struct KindTable {
    std::int32_t MaxCount = 0;
    std::int32_t BaseSize = 0;   // base bytes shown and named in the Base label
    std::int32_t ExtraSize = 0;  // extra bytes shown and named in the Extra label
    std::int32_t Count = 0;      // records of this kind in the file last loaded
    std::int32_t CurrentIndex = 0;
    std::array<RecordSlot, kSlotCapacity> Slots{};
};

struct PanelStore {
    ObjectKind SelectedKind = NoKind;
    std::array<KindTable, kKindCount> Kinds{};

    [[nodiscard]] KindTable& Table(ObjectKind kind) { return Kinds.at(KindIndex(kind)); }
    [[nodiscard]] const KindTable& Table(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
};

// The start-up values of one panel's store: kind sizes and limits, no kind chosen and no
// current record. Counts and slots are left as they are.
void SetStartupValues(PanelStore& store);

}  // namespace tessary
