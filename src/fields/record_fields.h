#pragma once

#include <vector>

#include "fields/map_fields.h"

// The fields the checks read, found in the catalogue once.
namespace tessary::fields {

struct SectorFields {
    Field wallptr, wallnum, ceilingstat, floorstat, ceilingheinum, floorheinum, type;
    Field marker0, marker1;  // of the extra record
};

struct WallFields {
    Field x, y, point2, nextwall, nextsector;
};

struct SpriteFields {
    Field x, y, cstat, picnum, sectnum, statnum, owner, index, type;
};

[[nodiscard]] const SectorFields& Sectors();
[[nodiscard]] const WallFields& Walls();
[[nodiscard]] const SpriteFields& Sprites();

// Every field above of kind's records, which a map's checks read all of.
[[nodiscard]] std::vector<Field> FieldsRead(ObjectKind kind);

// The fields every kind has. The extra field of kind's base record.
[[nodiscard]] const Field& ExtraIndexField(ObjectKind kind);
// The reference field of kind's extra record, which names its owner.
[[nodiscard]] const Field& ReferenceField(ObjectKind kind);
// The busy field of kind's extra record.
[[nodiscard]] const Field& BusyField(ObjectKind kind);
// The state field of kind's extra record.
[[nodiscard]] const Field& StateField(ObjectKind kind);

}  // namespace tessary::fields
