/*
 * Works out which marker sprites belong to which sectors, from the sprites' statnum, type and
 * owner and not from the sectors' own marker fields. That makes the result something to compare
 * those fields with. One mapping tells which slot a marker type fills, the other which type a
 * sector type needs in a slot; the two must be kept in step.
 */
#include "check/marker_links.h"

#include "fields/game_values.h"
#include "fields/record_fields.h"

namespace tessary::check {

using namespace tessary::fields;

std::optional<MarkerSlot> SlotOfMarkerType(std::int64_t type) {
    switch (type) {
        // These three types compete for the same slot, so a sector can keep just one of them.
        case fields::kMarkerOff:
        case fields::kMarkerAxis:
        case fields::kMarkerWarpDestination:
            return MarkerSlot::Marker0;
        case fields::kMarkerOn:
            return MarkerSlot::Marker1;
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> MarkerTypeNeeded(std::int64_t sectorType, MarkerSlot slot) {
    const bool first = slot == MarkerSlot::Marker0;
    switch (sectorType) {
        case fields::kSectorTeleport:
            return first ? std::optional(fields::kMarkerWarpDestination) : std::nullopt;
        case fields::kSectorRotateStep:
        case fields::kSectorRotateMarked:
        case fields::kSectorRotate:
            return first ? std::optional(fields::kMarkerAxis) : std::nullopt;
        case fields::kSectorSlideMarked:
        case fields::kSectorSlide:
            // Sliding sectors are the only ones here that need both slots, one marker for each
            // end.
            return first ? fields::kMarkerOff : fields::kMarkerOn;
        default:
            return std::nullopt;
    }
}

std::vector<std::int32_t> MarkerStatusSprites(const MapFields& map) {
    const Column& statnums = map.Values(Sprites().statnum);
    std::vector<std::int32_t> markers;
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        if (statnums[sprite] == fields::kStatMarker) {
            markers.push_back(sprite);
        }
    }
    return markers;
}

std::vector<SectorMarkers> LinkedMarkers(const MapFields& map) {
    std::vector<SectorMarkers> linked(static_cast<std::size_t>(map.Count(Sector)));
    for (const std::int32_t sprite : MarkerStatusSprites(map)) {
        const std::optional<MarkerSlot> slot = SlotOfMarkerType(map.Value(Sprites().type, sprite));
        const std::int64_t owner = map.Value(Sprites().owner, sprite);
        // The tests run from left to right: the owner is known to be a sector before it is
        // narrowed and used as an index.
        if (!slot.has_value() || !map.Holds(Sector, owner) ||
            !map.HasExtra(Sector, static_cast<std::int32_t>(owner))) {
            continue;
        }
        // Sprites come in file order and a later one overwrites an earlier one: if sprites 5 and 9
        // fill the same slot, 9 stays.
        SectorMarkers& markers = linked[static_cast<std::size_t>(owner)];
        (*slot == MarkerSlot::Marker0 ? markers.marker0 : markers.marker1) = sprite;
    }
    return linked;
}

}  // namespace tessary::check
