#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "scene/scene.h"

// How each role looks, written once: the window and the SVG writer both read this table. The
// colours are those the game's editors use, so that a designer reads the picture at once.
namespace tessary::scene {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

struct RoleStyle {
    Role role;
    std::string_view legend;     // what the legend calls it
    Colour stroke;               // lines, marks and outlines
    std::optional<Colour> fill;  // a polygon's inside; nothing: left open
    bool dashed = false;
    // Painted in ascending layers within each kind of primitive, so that what a reader looks
    // for (a portal, a change) lies on top; 0 up to kLayerCount - 1.
    std::int32_t layer = 0;
};
inline constexpr std::int32_t kLayerCount = 10;

inline constexpr Colour kBackground{0x14, 0x18, 0x1E};

// Every role's style, in the order of Role.
[[nodiscard]] std::span<const RoleStyle> AllRoleStyles();
[[nodiscard]] const RoleStyle& StyleOf(Role role);

// Sizes in map units that keep lines and marks visible at any map's extent: a picture is made
// about kPictureSize pixels on its longer side.
struct Scale {
    std::int32_t stroke = 1;
    std::int32_t markRadius = 3;  // a sprite's circle; its facing line is twice as long
    std::int32_t dash = 4;        // the length of a dashed line's dashes and gaps
    std::int32_t fontSize = 24;
    std::int32_t margin = 16;  // around the drawing
};
inline constexpr std::int32_t kPictureSize = 2000;
[[nodiscard]] Scale ScaleOf(const Bounds& bounds);

}  // namespace tessary::scene
