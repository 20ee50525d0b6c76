/*
 * Checks marker sprites and the sectors that move by them. Two checks start from the sprites of
 * the markers' statnum and report those the game would delete. The other three start from the
 * sectors and compare their fields and types with LinkedMarkers, which works out the links the
 * game would make. The cases are divided between the checks, so that an empty slot, a stale field
 * and a marker of the wrong type are told apart.
 */
#include <string>
#include <vector>

#include "check/checks.h"
#include "check/marker_links.h"
#include "fields/record_fields.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

const Field& MarkerField(MarkerSlot slot) {
    return slot == MarkerSlot::Marker0 ? Sectors().marker0 : Sectors().marker1;
}

constexpr std::array kSlots = {MarkerSlot::Marker0, MarkerSlot::Marker1};

}  // namespace

void MarkerStatusNotMarker(const MapFields& map, Findings& findings) {
    const Field& type = Sprites().type;
    for (const std::int32_t sprite : MarkerStatusSprites(map)) {
        // The statnum alone put the sprite in this list; a type that fills no slot is what makes
        // it a fault.
        if (!SlotOfMarkerType(map.Value(type, sprite))) {
            findings.Add(FieldSubject(map, type, sprite),
                         "is no marker's, but the sprite has the markers' statnum: the game "
                         "deletes it");
        }
    }
}

void MarkerWithoutXSector(const MapFields& map, Findings& findings) {
    const SpriteFields& sprites = Sprites();
    for (const std::int32_t sprite : MarkerStatusSprites(map)) {
        // Already reported by MarkerStatusNotMarker, and the owner of such a sprite means nothing
        // as a marker's.
        if (!SlotOfMarkerType(map.Value(sprites.type, sprite))) {
            continue;
        }
        const std::int64_t owner = map.Value(sprites.owner, sprite);
        // The range test has to come before the casts below, which narrow a 64-bit value to a
        // sector index.
        if (!map.Holds(Sector, owner)) {
            findings.Add(FieldSubject(map, sprites.owner, sprite),
                         "is not a sector of the map's " + std::to_string(map.Count(Sector)) +
                             ": the game deletes the marker");
        } else if (!map.HasExtra(Sector, static_cast<std::int32_t>(owner))) {
            findings.Add(FieldSubject(map, sprites.owner, sprite),
                         "names a sector without an xsector: the game deletes the marker",
                         RecordSubject(Sector, static_cast<std::int32_t>(owner)));
        }
    }
}

void SectorMarkerStale(const MapFields& map, Findings& findings) {
    const std::vector<SectorMarkers> linked = LinkedMarkers(map);
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        for (const MarkerSlot slot : kSlots) {
            const std::int32_t marker = linked[static_cast<std::size_t>(sector)].In(slot);
            const Field& field = MarkerField(slot);
            // Only a filled slot is compared; -1 means that no marker was linked, which
            // MarkerMissing looks at. If two markers fill the same slot, the field is expected to
            // name the later sprite.
            if (marker >= 0 && map.Value(field, sector) != marker) {
                findings.Add(FieldSubject(map, field, sector),
                             "is not the sector's marker: the game sets it to sprite " +
                                 std::to_string(marker),
                             FieldSubject(map, Sprites().owner, marker));
            }
        }
    }
}

void MarkerMissing(const MapFields& map, Findings& findings) {
    const std::vector<SectorMarkers> linked = LinkedMarkers(map);
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        // The marker fields belong to the extra record, so a sector without one has none to be
        // stale.
        if (!map.HasExtra(Sector, sector)) {
            continue;
        }
        const std::int64_t type = map.Value(Sectors().type, sector);
        for (const MarkerSlot slot : kSlots) {
            const std::optional<std::int64_t> needed = MarkerTypeNeeded(type, slot);
            // Not every sector type needs a marker, and some need one in the first slot only, so
            // the slot's need is asked for before its emptiness counts as a fault.
            if (needed.has_value() && linked[static_cast<std::size_t>(sector)].In(slot) < 0) {
                findings.Add(FieldSubject(map, MarkerField(slot), sector),
                             "is stale: no marker of type " + std::to_string(*needed) +
                                 " belongs to this sector of type " + std::to_string(type) +
                                 ", which moves by it");
            }
        }
    }
}

// Catches a marker that fills the right slot with the wrong type. Three marker types share the
// first slot, so a rotating sector that needs kMarkerAxis may have been linked to a kMarkerOff
// sprite. The second slot is filled by kMarkerOn alone, which is also the one type needed there.
void MarkerOfWrongType(const MapFields& map, Findings& findings) {
    const std::vector<SectorMarkers> linked = LinkedMarkers(map);
    const SpriteFields& sprites = Sprites();
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const std::int64_t sectorType = map.Value(Sectors().type, sector);
        for (const MarkerSlot slot : kSlots) {
            const std::int32_t marker = linked[static_cast<std::size_t>(sector)].In(slot);
            const std::optional<std::int64_t> needed = MarkerTypeNeeded(sectorType, slot);
            // The tests go in this order because marker is an index just when it is not negative,
            // and needed may hold nothing. A linked marker also implies that the sector has an
            // extra record.
            if (marker >= 0 && needed.has_value() && map.Value(sprites.type, marker) != *needed) {
                findings.Add(FieldSubject(map, sprites.type, marker),
                             "is not the marker type " + std::to_string(*needed) +
                                 " that its sector " + std::to_string(sector) + " of type " +
                                 std::to_string(sectorType) + " moves by",
                             FieldSubject(map, Sectors().type, sector));
            }
        }
    }
}

}  // namespace tessary::check::checks
