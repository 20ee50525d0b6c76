#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fields/map_fields.h"

// How the game links marker sprites with their sectors as it loads a map: each marker of a
// known type becomes its owner sector's marker0 or marker1, whatever the sector's extra record
// held; the last such marker in the file wins.
namespace tessary::check {

enum class MarkerSlot : std::uint8_t { Marker0, Marker1 };

// The slot a marker of that sprite type fills; nothing for a type that is no marker's.
[[nodiscard]] std::optional<MarkerSlot> SlotOfMarkerType(std::int64_t type);

// The marker type that a sector of that type reads in slot; nothing when it reads none there.
[[nodiscard]] std::optional<std::int64_t> MarkerTypeNeeded(std::int64_t sectorType,
                                                           MarkerSlot slot);

// The sprites of the markers' statnum, in the order of the file.
[[nodiscard]] std::vector<std::int32_t> MarkerStatusSprites(const fields::MapFields& map);

struct SectorMarkers {
    std::int32_t marker0 = -1;  // -1: no marker fills the slot
    std::int32_t marker1 = -1;

    [[nodiscard]] std::int32_t In(MarkerSlot slot) const {
        return slot == MarkerSlot::Marker0 ? marker0 : marker1;
    }
};

// Each sector's markers once the game has linked them; a sector without an extra record keeps
// none, and its markers are deleted.
[[nodiscard]] std::vector<SectorMarkers> LinkedMarkers(const fields::MapFields& map);

}  // namespace tessary::check
