/*
 * Turns a field's raw number into words a designer can read. A plain field goes straight to
 * GameValueName; a reference is first resolved to the kind of record it names, checked against the
 * map, and then described from that record's own data. Describing a record does not call Name
 * again, so references cannot chain.
 */
#include "fields/value_names.h"

#include <span>

#include "fields/game_names.h"
#include "fields/record_fields.h"

namespace tessary::fields {

std::string ValueNames::Name(ObjectKind kind, std::int32_t index, const FieldInfo& field,
                             std::int64_t value) const {
    if (field.target == FieldTarget::None) {
        return GameValueName(kind, field, value);
    }
    const RecordSlot& slot = map_.Decoded().Records(kind).Slots.at(static_cast<std::size_t>(index));
    // What a field refers to can depend on the record: a marker sprite's owner names a sector,
    // another sprite's owner a sprite. TargetIn therefore gets this record's base bytes.
    const std::span<const std::uint8_t> base =
        std::span(slot.Base).first(static_cast<std::size_t>(BaseRecordLength(kind)));
    const ObjectKind named = RecordKindOf(TargetIn(kind, field, base));
    // RecordName reads the record it is given, so a value that names none must stop here. Holds
    // alone is not enough: 0 in a sprite's extra target means no sprite, yet it would pass as
    // sprite 0.
    if (named == NoKind || NamesNoRecord(field, value) || !map_.Holds(named, value)) {
        return {};
    }
    return RecordName(named, value);
}

std::string ValueNames::RecordName(ObjectKind kind, std::int64_t index) const {
    switch (kind) {
        case Wall: {
            const std::int32_t sector = map_.SectorOfWall(index);
            return sector < 0 ? "wall of no sector" : "wall of sector " + std::to_string(sector);
        }
        case Sector: {
            const MapFields::WallRange walls = map_.WallsOf(index);
            // end is one past the last wall: first 10 and end 14 give 4 walls.
            const std::int32_t count = walls.end - walls.first;
            std::string name =
                "sector of " + std::to_string(count) + (count == 1 ? " wall" : " walls");
            const Field& type = Sectors().type;
            if (const std::string typeName =
                    GameValueName(Sector, *type.info, map_.Value(type, index));
                !typeName.empty()) {
                name += ", " + typeName;
            }
            return name;
        }
        case Sprite: {
            const Field& type = Sprites().type;
            const std::int64_t typeValue = map_.Value(type, index);
            std::string name = GameValueName(Sprite, *type.info, typeValue);
            if (name.empty()) {
                name = "sprite of type " + std::to_string(typeValue);
            }
            return name + " in sector " + std::to_string(map_.Value(Sprites().sectnum, index));
        }
        case NoKind:
            break;
    }
    return {};
}

std::string NamedValueText(std::int64_t value, const std::string& name) {
    std::string text = std::to_string(value);
    if (!name.empty()) {
        text += " (" + name + ")";
    }
    return text;
}

}  // namespace tessary::fields
