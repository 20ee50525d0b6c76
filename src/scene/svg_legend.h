#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene/scene_style.h"
#include "scene/svg_text.h"

namespace tessary::scene {

// What the legend beside a picture lists, a line each: the caption's lines (file names, damage),
// a swatch for each role the scene shows, in the style table's order, and what was not drawn.
struct Legend {
    std::span<const std::string> caption;
    std::vector<Role> roles;
    // For each map with records not drawn: "not drawn 1 sector, 2 walls", then the records by
    // name ("not drawn: sector 4, wall 9, wall 12").
    std::vector<std::string> notes;

    [[nodiscard]] std::size_t LineCount() const {
        return caption.size() + roles.size() + notes.size();
    }
    // The longest of the caption's and the notes' lines, in bytes, which the legend's width
    // is made for.
    [[nodiscard]] std::size_t LongestText() const;
};

[[nodiscard]] Legend LegendOf(const Scene& scene, std::span<const std::string> caption);

// Writes the legend's lines from x = left down, the first on the baseline y = top, one every
// lineHeight.
void WriteLegend(SvgText& svg, const Legend& legend, const Scale& scale, std::int64_t left,
                 std::int64_t top, std::int32_t lineHeight);

}  // namespace tessary::scene
