#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessary {

// The kind of a map record. NoKind stands for "no kind chosen" in a panel and "names no
// record" in a reference; it has no table and no facts.
enum class ObjectKind : std::int32_t {
    NoKind = -1,
    Sector = 0,
    Wall = 1,
    Sprite = 2,
};
using enum ObjectKind;

inline constexpr int kKindCount = 3;
inline constexpr std::array<ObjectKind, kKindCount> kAllKinds = {Sector, Wall, Sprite};

// The place of a kind in every array with one entry per kind (its facts, a store's tables, the
// decoder's counts, the kind buttons). NoKind, like any value outside the kinds, gives an index
// past the end, which at() refuses.
[[nodiscard]] constexpr std::size_t KindIndex(ObjectKind kind) {
    return static_cast<std::size_t>(kind);
}

// The kind at index of such an array; NoKind for an index past the kinds.
[[nodiscard]] constexpr ObjectKind KindAt(std::size_t index) {
    return index < kAllKinds.size() ? kAllKinds[index] : NoKind;
}

// What the program knows of each kind of record that is not about a field.
struct KindFacts {
    ObjectKind Kind = NoKind;
    std::string_view Name;  // lower-case, as the log and the dump tool print it
    // Length of the base record in the file (Build's v7 sector, wall and sprite).
    std::int32_t BaseLength = 0;
    // Length of the extra record as Blood writes it (XSECTOR, XWALL, XSPRITE); the file's header
    // states the length each map really uses.
    std::int32_t ExtraLength = 0;
    // Extra bytes the window shows and compares: all of them, except for walls, where the
    // program has always shown 23 of the 24.
    std::int32_t ShownExtraLength = 0;
    std::int32_t MaxCount = 0;  // the most records of the kind the game itself holds
};

inline constexpr KindFacts kNoKindFacts{.Name = "none"};

inline constexpr std::array<KindFacts, kKindCount> kKindFacts = {{
    {.Kind = Sector,
     .Name = "sector",
     .BaseLength = 40,
     .ExtraLength = 60,
     .ShownExtraLength = 60,
     .MaxCount = 1024},
    {.Kind = Wall,
     .Name = "wall",
     .BaseLength = 32,
     .ExtraLength = 24,
     .ShownExtraLength = 23,
     .MaxCount = 8192},
    {.Kind = Sprite,
     .Name = "sprite",
     .BaseLength = 44,
     .ExtraLength = 56,
     .ShownExtraLength = 56,
     .MaxCount = 4096},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kKindFacts.size(); ++i) {
            if (KindIndex(kKindFacts[i].Kind) != i || kAllKinds[i] != kKindFacts[i].Kind) {
                return false;
            }
        }
        return true;
    }(),
    "the facts of each kind stand at its index");

// The facts of kind; those of no kind (a name, every length 0) for NoKind.
[[nodiscard]] constexpr const KindFacts& FactsOf(ObjectKind kind) {
    const std::size_t index = KindIndex(kind);
    return index < kKindFacts.size() ? kKindFacts[index] : kNoKindFacts;
}

[[nodiscard]] constexpr std::string_view KindName(ObjectKind kind) {
    return FactsOf(kind).Name;
}

}  // namespace tessary
