#pragma once

#include "fields/field_catalogue.h"
#include "map/object_kind.h"

namespace tessary::fields {

// The kind of record a target names directly, or NoKind: an extra index names an extra record,
// which goes wherever its owner goes.
[[nodiscard]] constexpr ObjectKind RecordKindNamed(FieldTarget target) {
    switch (target) {
        case FieldTarget::Sector:
            return Sector;
        case FieldTarget::Wall:
            return Wall;
        case FieldTarget::Sprite:
            return Sprite;
        default:
            return NoKind;
    }
}

}  // namespace tessary::fields
