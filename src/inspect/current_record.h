#pragma once

#include "store/panel_store.h"

namespace tessary {

// The record a panel shows: the slot at its chosen kind's CurrentIndex, or none when no kind is
// chosen or the index names no record of this file (a negative header count leaves a kind
// with none).
[[nodiscard]] inline const RecordSlot* CurrentRecord(const PanelStore& store) {
    if (store.SelectedKind == NoKind) {
        return nullptr;
    }
    const KindTable& table = store.Table(store.SelectedKind);
    if (table.CurrentIndex < 0 || table.CurrentIndex >= table.Count) {
        return nullptr;
    }
    return &table.Slots.at(static_cast<std::size_t>(table.CurrentIndex));
}

}  // namespace tessary
