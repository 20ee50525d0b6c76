#pragma once

#include <span>

#include "fields/field_catalogue.h"

// The catalogue's tables, one pair per kind, each defined beside the source it follows.
namespace tessary::fields::tables {

[[nodiscard]] std::span<const FieldInfo> SectorBase();
[[nodiscard]] std::span<const FieldInfo> SectorExtra();
[[nodiscard]] std::span<const FieldInfo> WallBase();
[[nodiscard]] std::span<const FieldInfo> WallExtra();
[[nodiscard]] std::span<const FieldInfo> SpriteBase();
[[nodiscard]] std::span<const FieldInfo> SpriteExtra();

}  // namespace tessary::fields::tables
