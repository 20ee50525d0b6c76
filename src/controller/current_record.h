#pragma once

#include "controller/panel_store.h"

namespace tessary {

// The record a panel shows: the slot at its chosen kind's CurrentIndex, or none when no kind is
// chosen or the index names no record of this file (a negative header count leaves a kind
// with none).
[[nodiscard]] inline const RecordSlot* CurrentRecord(const PanelStore& store) {
    if (store.SelectedKind == NoKind) {
        return nullptr;
    }
    const std::int32_t index = store.Table(store.SelectedKind).CurrentIndex;
    if (index < 0 || index >= store.Count(store.SelectedKind)) {
        return nullptr;
    }
    return &store.Records(store.SelectedKind).Slots.at(static_cast<std::size_t>(index));
}

}  // namespace tessary
