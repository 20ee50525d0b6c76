#pragma once

#include <array>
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

// The tables of one kind's two areas.
struct KindTables {
    ObjectKind Kind = NoKind;
    std::span<const FieldInfo> (*Base)() = nullptr;
    std::span<const FieldInfo> (*Extra)() = nullptr;
};

// The catalogue's part of each kind's facts, at the kind's index as in kKindFacts.
inline constexpr std::array<KindTables, kKindCount> kKindTables = {{
    {.Kind = Sector, .Base = SectorBase, .Extra = SectorExtra},
    {.Kind = Wall, .Base = WallBase, .Extra = WallExtra},
    {.Kind = Sprite, .Base = SpriteBase, .Extra = SpriteExtra},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kKindTables.size(); ++i) {
            if (KindIndex(kKindTables[i].Kind) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the tables of each kind stand at its index");

}  // namespace tessary::fields::tables
