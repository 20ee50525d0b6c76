#pragma once

#include <cstdint>
#include <string>

#include "fields/field_catalogue.h"

// The game's own names for the values of its enumerated fields (sprite, sector and wall types,
// sprite statuses) and for the bits of its flag fields (cstat, ceilingstat, floorstat).
namespace tessary::fields {

// What value of field, a field of kind's records, means by the game's names: the type's or
// status's name ("cultist with tommy gun"), or the set bits of a flag field by name, an
// unnamed bit as "bit N" ("blocking, wall-aligned, one-sided"). Empty for a field without
// names, a value without one, and flags without a set bit.
[[nodiscard]] std::string GameValueName(ObjectKind kind, const FieldInfo& field,
                                        std::int64_t value);

}  // namespace tessary::fields
