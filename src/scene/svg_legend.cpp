#include "scene/svg_legend.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "scene/svg_escape.h"
#include "scene/svg_writer.h"

namespace tessary::scene {

namespace {

// The roles the scene shows, in the table's order.
std::vector<Role> RolesShown(const Scene& scene) {
    std::array<bool, kRoleCount> shown{};
    const auto note = [&](const Drawn& drawn) {
        shown.at(static_cast<std::size_t>(scene.ShownRole(drawn))) = true;
    };
    for (const Polygon& polygon : scene.sectors) {
        note(polygon.drawn);
    }
    for (const Segment& segment : scene.walls) {
        note(segment.drawn);
    }
    for (const SpriteMark& mark : scene.sprites) {
        note(mark.drawn);
    }
    std::vector<Role> roles;
    for (const RoleStyle& style : AllRoleStyles()) {
        if (shown.at(static_cast<std::size_t>(style.role))) {
            roles.push_back(style.role);
        }
    }
    return roles;
}

std::string SkippedLine(const Scene& scene, MapSide side) {
    std::string line;
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = scene.Skipped(side, kind);
        if (count == 0) {
            continue;
        }
        line += line.empty() ? "not drawn" : ",";
        if (side != MapSide::Only) {
            line += side == MapSide::A ? " (A)" : " (B)";
        }
        line += " " + std::to_string(count) + " " + std::string(KindName(kind)) +
                (count == 1 ? "" : "s");
    }
    return line;
}

// The records of side that were not drawn, by name, the first few of them: "not drawn: wall 5,
// sector 2" (in a changes picture "wall B 5"), "... and 12 more" past them.
std::string SkippedNamesLine(const Scene& scene, MapSide side) {
    constexpr std::size_t kNamed = 10;
    std::string line;
    std::size_t named = 0;
    std::size_t more = 0;
    for (const RecordRef& record : scene.skippedRecords) {
        if (record.side != side) {
            continue;
        }
        if (named == kNamed) {
            ++more;
            continue;
        }
        line += (line.empty() ? "not drawn: " : ", ") + RecordName(record);
        ++named;
    }
    if (more > 0) {
        line += " and " + std::to_string(more) + " more";
    }
    return line;
}

void WriteText(SvgText& svg, std::int64_t x, std::int64_t y, std::string_view text) {
    svg << "<text x=\"" << x << "\" y=\"" << y << "\">" << XmlText(text) << "</text>\n";
}

}  // namespace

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

Legend LegendOf(const Scene& scene, std::span<const std::string> caption) {
    Legend legend{.caption = caption, .roles = RolesShown(scene), .notes = {}};
    for (const MapSide side : {MapSide::Only, MapSide::A, MapSide::B}) {
        if (std::string line = SkippedLine(scene, side); !line.empty()) {
            legend.notes.push_back(std::move(line));
            legend.notes.push_back(SkippedNamesLine(scene, side));
        }
    }
    return legend;
}

void WriteLegend(SvgText& svg, const Legend& legend, const Scale& scale, std::int64_t left,
                 std::int64_t top, std::int32_t lineHeight) {
    std::int64_t y = top;
    svg << "<g font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"" << scale.fontSize
        << "\" fill=\"" << StyleOf(Role::OneSidedWall).stroke << "\">\n";
    for (const std::string& line : legend.caption) {
        WriteText(svg, left, y, line);
        y += lineHeight;
    }
    const std::int64_t swatch = scale.fontSize;
    for (const Role role : legend.roles) {
        const RoleStyle& style = StyleOf(role);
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
