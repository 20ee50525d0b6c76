/*
 * Keeps the look of each role in one constant table and works out line, mark and text sizes from a
 * map's extent. StyleOf uses the role's value as the row number, so row order is part of the
 * lookup. The table has static storage, so the span and references handed out stay valid.
 */
#include "scene/scene_style.h"

#include <algorithm>
#include <array>

namespace tessary::scene {

namespace {

constexpr std::array<RoleStyle, kRoleCount> kStyles = {{
    {Role::OneSidedWall, "one-sided wall", {0xE8, 0xE8, 0xE8}, std::nullopt, false, 1},
    {Role::PortalWall, "two-sided wall (portal)", {0xE0, 0x20, 0x20}, std::nullopt, false, 2},
    {Role::SectorFill, "sector", {0x2C, 0x34, 0x40}, Colour{0x2C, 0x34, 0x40}, false, 0},
    {Role::Sprite, "sprite", {0x00, 0xE0, 0xE0}, std::nullopt, false, 3},
    {Role::Selected, "selected", {0xFF, 0xFF, 0x00}, Colour{0x60, 0x60, 0x10}, false, 9},
    {Role::Unchanged, "unchanged (B)", {0x90, 0x90, 0x90}, Colour{0x2C, 0x30, 0x36}, false, 1},
    {Role::Changed, "changed (B)", {0xFF, 0x99, 0x00}, Colour{0x50, 0x36, 0x10}, false, 2},
    {Role::Inserted, "inserted (B)", {0x30, 0xD0, 0x30}, Colour{0x18, 0x44, 0x20}, false, 3},
    {Role::Deleted, "deleted (A)", {0xFF, 0x30, 0x30}, std::nullopt, true, 4},
}};

// A row left out would be zero-filled and carry role 0 at a later place, so this stops the build
// for missing rows as well as swapped ones.
static_assert(
    [] {
        for (std::size_t at = 0; at < kStyles.size(); ++at) {
            if (static_cast<std::size_t>(kStyles[at].role) != at || kStyles[at].layer < 0 ||
                kStyles[at].layer >= kLayerCount) {
                return false;
            }
        }
        return true;
    }(),
    "each role's style stands at its place, its layer among the layers");

}  // namespace

std::span<const RoleStyle> AllRoleStyles() {
    return kStyles;
}

const RoleStyle& StyleOf(Role role) {
    return kStyles.at(static_cast<std::size_t>(role));
}

Scale ScaleOf(const Bounds& bounds) {
    // A room of one sector still gets lines a reader sees.
    const std::int64_t extent = std::max<std::int64_t>({bounds.Width(), bounds.Height(), 1024});
    // Integer division, with floors for small maps: an extent of 1024 gives stroke 2 (not 1),
    // markRadius 4, dash 8, fontSize 17 and margin 25; 64000 gives stroke 80 and fontSize 1066.
    const auto stroke = static_cast<std::int32_t>(std::max<std::int64_t>(2, extent / 800));
    return {.stroke = stroke,
            .markRadius = 2 * stroke,
            .dash = 4 * stroke,
            .fontSize = static_cast<std::int32_t>(std::max<std::int64_t>(8, extent / 60)),
            .margin = static_cast<std::int32_t>(extent / 40)};
}

}  // namespace tessary::scene
