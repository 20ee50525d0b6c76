#pragma once

#include <cstdint>
#include <string>

#include "fields/map_fields.h"

// What a field's value means to a designer, beside the number: what a window's tooltips and
// `tessary-dump --names` show.
namespace tessary::fields {

class ValueNames {
  public:
    explicit ValueNames(const MapFields& map) : map_(map) {}

    // What value of field means in record index of kind, which the map holds, or empty:
    //   the record a reference names, where the map holds it: "wall of sector 40",
    //   "sector of 4 walls" (with its type: "sector of 4 walls, teleport"), a sprite by its
    //   type and sector, "cultist with tommy gun in sector 3";
    //   the game's name of an enumerated value or a flag field's set bits (GameValueName).
    [[nodiscard]] std::string Name(ObjectKind kind, std::int32_t index, const FieldInfo& field,
                                   std::int64_t value) const;

  private:
    [[nodiscard]] std::string RecordName(ObjectKind kind, std::int64_t index) const;

    const MapFields& map_;
};

// A value followed by what it means, where something does: "201 (cultist with tommy gun)",
// or "201" alone for an empty name.
[[nodiscard]] std::string NamedValueText(std::int64_t value, const std::string& name);

}  // namespace tessary::fields
