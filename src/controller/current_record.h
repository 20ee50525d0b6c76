#pragma once

#include <span>

#include "controller/panel_store.h"
#include "fields/field_catalogue.h"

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

// The bytes of record's area as the game lays it out, for reading its fields: a wall's extra
// record has a 24th byte the box leaves out.
[[nodiscard]] inline std::span<const std::uint8_t> AreaBytes(const RecordSlot& record,
                                                             ObjectKind kind, RecordArea area) {
    const auto bytes = area == RecordArea::Base ? std::span<const std::uint8_t>(record.Base)
                                                : std::span<const std::uint8_t>(record.Extra);
    return bytes.first(static_cast<std::size_t>(fields::AreaSize(kind, area)));
}

}  // namespace tessary
