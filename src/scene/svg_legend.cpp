/*
 * Gathers the lines of a picture's legend and writes them as SVG text and swatches. LegendOf
 * collects them first, because the writer needs their count and longest length to lay out the page
 * before WriteLegend puts them down. Both keep the order caption, roles, notes.
 */
#include "scene/svg_legend.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "scene/legend.h"
#include "scene/svg_escape.h"

namespace tessary::scene {

namespace {

void WriteText(SvgText& svg, std::int64_t x, std::int64_t y, std::string_view text) {
    svg << "<text x=\"" << x << "\" y=\"" << y << "\">" << XmlText(text) << "</text>\n";
}

}  // namespace

// Role names are not measured; LayoutOf keeps a width of at least 24 characters whatever this
// returns.
std::size_t Legend::LongestText() const {
    std::size_t longest = 0;
    for (const std::string& line : caption) {
        longest = std::max(longest, line.size());
    }
    for (const std::string& line : notes) {
        longest = std::max(longest, line.size());
    }
    return longest;
}

// The caption is only borrowed: its strings must outlive the returned Legend.
Legend LegendOf(const Scene& scene, std::span<const std::string> caption) {
    Legend legend{.caption = caption, .roles = LegendRoles(scene), .notes = {}};
    for (const MapSide side : {MapSide::Only, MapSide::A, MapSide::B}) {
        // An empty count line means the side adds no notes, so a side gives either two lines or
        // none.
        if (std::string line = NotDrawnCounts(scene, side); !line.empty()) {
            legend.notes.push_back(std::move(line));
            legend.notes.push_back(NotDrawnNames(scene, side));
        }
    }
    return legend;
}

void WriteLegend(SvgText& svg, const Legend& legend, const Scale& scale, std::int64_t left,
                 std::int64_t top, std::int32_t lineHeight) {
    std::int64_t y = top;
    svg << "<g font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"" << scale.fontSize
        << "\" fill=\"" << LegendTextColour() << "\">\n";
    for (const std::string& line : legend.caption) {
        WriteText(svg, left, y, line);
        y += lineHeight;
    }
    const std::int64_t swatch = scale.fontSize;
    for (const Role role : legend.roles) {
        const RoleStyle& style = StyleOf(role);
        // SVG places a rect by its top edge but text by its baseline, hence y - swatch: with
        // fontSize 17 and y 100 the swatch spans 83 to 100, standing on the baseline. A role
        // without a fill shows its stroke colour.
        svg << "<rect x=\"" << left << "\" y=\"" << y - swatch << "\" width=\"" << swatch
            << "\" height=\"" << swatch << "\" fill=\"" << style.fill.value_or(style.stroke)
            << "\" stroke=\"" << style.stroke << "\" stroke-width=\"" << scale.stroke << "\"/>\n";
        WriteText(svg, left + 2 * swatch, y, style.legend);
        y += lineHeight;
    }
    for (const std::string& note : legend.notes) {
        WriteText(svg, left, y, note);
        y += lineHeight;
    }
    svg << "</g>\n";
}

}  // namespace tessary::scene
