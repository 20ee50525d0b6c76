#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/map.h"
#include "map/object_kind.h"

// A reading: what the matcher reads of a record, the fields of its two areas as the catalogue names
// them, and which of them name other records.
namespace tessary::match {

struct AreaReading {
    std::span<const fields::FieldInfo> Fields;  // ascending bit offsets, covering Size bytes
    std::int32_t Size = 0;                      // bytes compared, at most the store's area
    // Fields left out of Compared are read as if their bits were not there.
    fields::ComparedFields Compared = fields::ComparedFields::KeptOnLoad;

    [[nodiscard]] bool Compares(const fields::FieldInfo& field) const {
        return fields::Compares(Compared, field);
    }
};

struct KindReading {
    AreaReading Base;
    AreaReading Extra;

    [[nodiscard]] const AreaReading& Area(fields::RecordArea area) const {
        return area == fields::RecordArea::Base ? Base : Extra;
    }
};

using RecordReadings = std::array<KindReading, kKindCount>;

// The catalogue's fields of every kind; by default without those the game rewrites on load.
[[nodiscard]] RecordReadings CatalogueReadings(
    fields::ComparedFields compared = fields::ComparedFields::KeptOnLoad);

// A field that names another record, by its place in a record.
struct ReferenceField {
    fields::RecordArea Area = fields::RecordArea::Base;
    const fields::FieldInfo* Field = nullptr;
};

// Per kind: base fields first, then extra fields, each in catalogue order.
using ReferenceFieldLists = std::array<std::vector<ReferenceField>, kKindCount>;

// The fields that name records in the maps a and b: those the readings give a target, and the
// base fields that name a record in some records only (a marker sprite's owner names its
// sector, see fields::TargetIn) when any record of either map has them name one.
[[nodiscard]] ReferenceFieldLists FindReferenceFields(const RecordReadings& readings, const Map& a,
                                                      const Map& b);

// What field names in a record of kind whose base record is base.
[[nodiscard]] fields::FieldTarget TargetIn(ObjectKind kind, const ReferenceField& field,
                                           std::span<const std::uint8_t> base);

// The kind of the records a reference names. A reference to an extra record (a record's own
// extra index) names it through the record that owns it, so it gives the owner's kind.
[[nodiscard]] constexpr ObjectKind TargetKind(fields::FieldTarget target) {
    switch (target) {
        case fields::FieldTarget::Sector:
        case fields::FieldTarget::XSector:
            return Sector;
        case fields::FieldTarget::Wall:
        case fields::FieldTarget::XWall:
            return Wall;
        case fields::FieldTarget::Sprite:
        case fields::FieldTarget::XSprite:
            return Sprite;
        case fields::FieldTarget::None:
            break;
    }
    return NoKind;
}

[[nodiscard]] constexpr bool NamesExtraRecord(fields::FieldTarget target) {
    return target == fields::FieldTarget::XSector || target == fields::FieldTarget::XWall ||
           target == fields::FieldTarget::XSprite;
}

}  // namespace tessary::match
