#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessary {

// The kind of a map record. The value is also the tag of its kind button, the button's index
// in the kind group and the index of the kind's table in a PanelStore.
enum ObjectKind : std::int32_t {
    NoKind = -1,
    Sector = 0,
    Wall = 1,
    Sprite = 2,
};

inline constexpr int kKindCount = 3;
inline constexpr std::array<ObjectKind, kKindCount> kAllKinds = {Sector, Wall, Sprite};

// Lower-case name of a kind, as the log and the dump tool print it.
[[nodiscard]] constexpr std::string_view KindName(ObjectKind kind) {
    switch (kind) {
        case Sector:
            return "sector";
        case Wall:
            return "wall";
        case Sprite:
            return "sprite";
        case NoKind:
            break;
    }
    return "none";
}

}  // namespace tessary
