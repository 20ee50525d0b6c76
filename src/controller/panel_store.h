#pragma once

#include <array>
#include <cstdint>

#include "map/map.h"
#include "map/object_kind.h"

namespace tessary {

// What a panel shows of one kind: the sizes its labels name and the record it is at.
struct KindTable {
    std::int32_t MaxCount = 0;
    std::int32_t BaseSize = 0;   // base bytes shown and named in the Base label
    std::int32_t ExtraSize = 0;  // extra bytes shown and named in the Extra label
    std::int32_t CurrentIndex = 0;
};

// One panel's state: the map it loaded last and what it shows of it. Only a load writes Loaded;
// only the panel's own handlers write the rest.
struct PanelStore {
    ObjectKind SelectedKind = NoKind;
    std::array<KindTable, kKindCount> Kinds{};
    Map Loaded;

    [[nodiscard]] KindTable& Table(ObjectKind kind) { return Kinds.at(KindIndex(kind)); }
    [[nodiscard]] const KindTable& Table(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
    // The records of kind in the map loaded last, and how many it holds (as the map says:
    // negative for a negative header count).
    [[nodiscard]] const KindRecords& Records(ObjectKind kind) const { return Loaded.Records(kind); }
    [[nodiscard]] std::int32_t Count(ObjectKind kind) const { return Records(kind).Count; }
};

// The start-up values of one panel's store: kind sizes and limits, no kind chosen and no
// current record. The map is left as it is.
void SetStartupValues(PanelStore& store);

}  // namespace tessary
