/*
 * Turns a scene into one SVG document, built in memory and sent to the stream in a single write.
 * WriteSvg first fixes the sizes, the legend's lines and the layout, since the root element needs
 * the full width and height before anything is drawn. The primitives then go out kind by kind,
 * grouped by role so that colours and widths stand once on a group and are inherited by its
 * elements. SVG paints in document order, so what is written later lies on top: background,
 * primitives, the selected record, then the legend.
 */
#include "scene/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/scene_style.h"
#include "scene/svg_escape.h"
#include "scene/svg_legend.h"
#include "scene/svg_text.h"

namespace tessary::scene {

namespace {

// Only the comparison roles have a word; the empty result for the others makes TitleOf leave out
// the status.
std::string_view StatusWord(Role role) {
    switch (role) {
        case Role::Unchanged:
            return "unchanged";
        case Role::Changed:
            return "changed";
        case Role::Inserted:
            return "inserted";
        case Role::Deleted:
            return "deleted";
        default:
            return "";
    }
}

// Builds for example "wall 312 (portal with wall 40): changed", the middle part only if the
// partner names a record and the last only if the role has a status word.
std::string TitleOf(const Drawn& drawn) {
    std::string title = RecordName(drawn.record);
    if (drawn.partner.Names()) {
        title += " (portal with " + RecordName(drawn.partner) + ")";
    }
    if (const std::string_view status = StatusWord(drawn.role); !status.empty()) {
        title += ": ";
        title += status;
    }
    return title;
}

void WriteTitle(SvgText& svg, const Drawn& drawn) {
    svg << "<title>" << XmlText(TitleOf(drawn)) << "</title>";
}

// The attributes of a role's group for a kind of primitive.
void OpenRoleGroup(SvgText& svg, Role role, bool filled, const Scale& scale) {
    const RoleStyle& style = StyleOf(role);
    svg << "<g";
    if (filled) {
        svg << " fill=\"";
        if (style.fill.has_value()) {
            svg << *style.fill;
        } else {
            svg << "none";
        }
        svg << '"';
        // Neighbouring sectors are told apart by the walls drawn over them, so plain fills carry
        // no outline. The other filled roles set their own stroke width here, because the group
        // around sectors gives none.
        if (role == Role::SectorFill) {
            svg << " stroke=\"none\"";
        } else {
            svg << " stroke=\"" << style.stroke << "\" stroke-width=\"" << scale.stroke << '"';
        }
    } else {
        // No width is written here: walls and sprites inherit it from the group WritePrimitives
        // opens around them.
        svg << " fill=\"none\" stroke=\"" << style.stroke << '"';
    }
    if (style.dashed) {
        svg << " stroke-dasharray=\"" << scale.dash << ' ' << scale.dash << '"';
    }
    svg << ">\n";
}

// All rings go into one path, so that the evenodd rule of the enclosing group leaves a ring inside
// another open as a hole. Coordinates after the first pair of an M command are taken as line ends,
// so a triangle is written as "M0 0 64 0 64 64Z".
void WritePolygon(SvgText& svg, const Polygon& polygon) {
    svg << "<path d=\"";
    for (const std::vector<Point>& ring : polygon.rings) {
        char command = 'M';
        for (const Point point : ring) {
            svg << command << point;
            command = ' ';
        }
        svg << 'Z';
    }
    svg << "\">";
    WriteTitle(svg, polygon.drawn);
    svg << "</path>\n";
}

void WriteSegment(SvgText& svg, const Segment& segment) {
    svg << "<line x1=\"" << segment.from.x << "\" y1=\"" << segment.from.y << "\" x2=\""
        << segment.to.x << "\" y2=\"" << segment.to.y << "\">";
    WriteTitle(svg, segment.drawn);
    svg << "</line>\n";
}

// The line runs from the centre to twice the radius, so half of it shows outside the circle. End
// points are rounded to whole map units. The inner group lets one title serve both circle and
// line.
void WriteMark(SvgText& svg, const SpriteMark& mark, const Scale& scale) {
    const Direction facing = FacingOf(mark.angle);
    const double length = 2.0 * scale.markRadius;
    const Point end{mark.centre.x + static_cast<std::int32_t>(std::lround(facing.x * length)),
                    mark.centre.y + static_cast<std::int32_t>(std::lround(facing.y * length))};
    svg << "<g>";
    WriteTitle(svg, mark.drawn);
    svg << "<circle cx=\"" << mark.centre.x << "\" cy=\"" << mark.centre.y << "\" r=\""
        << scale.markRadius << "\"/><line x1=\"" << mark.centre.x << "\" y1=\"" << mark.centre.y
        << "\" x2=\"" << end.x << "\" y2=\"" << end.y << "\"/></g>\n";
}

// Writes primitives in groups of one role each, in their painting order; the selected record
// is left for last, so that it lies on top.
template <class Primitive, class WriteOne>
void WriteKind(SvgText& svg, const Scene& scene, const std::vector<Primitive>& primitives,
               bool filled, const Scale& scale, bool selectedOnly, WriteOne writeOne) {
    // The role of the group now open; empty until the first primitive passes the filter, so a kind
    // with nothing to write leaves no group behind.
    std::optional<Role> open;
    for (const Primitive& primitive : primitives) {
        const Role role = scene.ShownRole(primitive.drawn);
        if ((role == Role::Selected) != selectedOnly) {
            continue;
        }
        // A new group starts only when the role changes, so the primitives' order decides how many
        // there are: roles 1, 1, 2 make two groups, 1, 2, 1 make three. Sorting them here would
        // change what covers what.
        if (open != role) {
            if (open.has_value()) {
                svg << "</g>\n";
            }
            OpenRoleGroup(svg, role, filled, scale);
            open = role;
        }
        writeOne(primitive);
    }
    if (open.has_value()) {
        svg << "</g>\n";
    }
}

// Called once for everything but the selected record and once for that record alone. Sectors come
// first, as their fills would otherwise cover walls and sprites.
void WritePrimitives(SvgText& svg, const Scene& scene, const Scale& scale, bool selectedOnly) {
    svg << "<g fill-rule=\"evenodd\" stroke-linejoin=\"round\">\n";
    WriteKind(svg, scene, scene.sectors, true, scale, selectedOnly,
              [&](const Polygon& polygon) { WritePolygon(svg, polygon); });
    svg << "</g>\n<g stroke-width=\"" << scale.stroke << "\" stroke-linecap=\"round\">\n";
    WriteKind(svg, scene, scene.walls, false, scale, selectedOnly,
              [&](const Segment& segment) { WriteSegment(svg, segment); });
    WriteKind(svg, scene, scene.sprites, false, scale, selectedOnly,
              [&](const SpriteMark& mark) { WriteMark(svg, mark, scale); });
    svg << "</g>\n";
}

// Where the drawing and the legend beside it stand, in map units.
struct Layout {
    Bounds drawing;
    std::int32_t legendX = 0;
    std::int32_t legendWidth = 0;
    std::int32_t lineHeight = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

Layout LayoutOf(const Scene& scene, const Scale& scale, std::size_t legendLines,
                std::size_t longestLine) {
    Layout layout;
    layout.drawing = scene.bounds;
    // A scene without bounds gets a square of 1024 units around the origin, the smallest extent
    // ScaleOf works with.
    if (layout.drawing.empty) {
        layout.drawing.Add({-512, -512});
        layout.drawing.Add({512, 512});
    }
    // Room for marks and strokes at the very edge, which reach beyond the points the bounds are
    // made of, plus the margin.
    const std::int32_t border = scale.margin + scale.markRadius + scale.stroke;
    layout.drawing.minX -= border;
    layout.drawing.minY -= border;
    layout.drawing.maxX += border;
    layout.drawing.maxY += border;
    layout.lineHeight = scale.fontSize * 3 / 2;
    layout.legendX = layout.drawing.maxX;
    // Wide enough for the longest line at the widest of the fonts a renderer may choose.
    layout.legendWidth = static_cast<std::int32_t>(std::max<std::size_t>(longestLine + 4, 24)) *
                         scale.fontSize * 2 / 3;
    layout.width = layout.drawing.Width() + layout.legendWidth;
    // One line more than the legend has, because its first baseline already stands a line height
    // below the top.
    const auto legendHeight = static_cast<std::int64_t>(legendLines + 1) * layout.lineHeight;
    layout.height = std::max(layout.drawing.Height(), legendHeight);
    return layout;
}

}  // namespace

void WriteSvg(std::ostream& out, const Scene& scene, std::span<const std::string> caption,
              std::string_view title) {
    const Scale scale = ScaleOf(scene.bounds);
    const Legend legend = LegendOf(scene, caption);
    const Layout layout = LayoutOf(scene, scale, legend.LineCount(), legend.LongestText());
    // The longer side becomes kPictureSize pixels and the other keeps the proportion: 3000 by 1500
    // units gives 2000 by 1000. The border keeps this above zero, so the division holds; a very
    // thin side still gets one pixel.
    const std::int64_t longer = std::max(layout.width, layout.height);
    const auto pixels = [&](std::int64_t units) {
        return std::max<std::int64_t>(1, units * kPictureSize / longer);
    };
    // About what a record's element and title take, so that the text is seldom moved.
    constexpr std::size_t kBytesPerPrimitive = 128;
    SvgText svg(4096 + kBytesPerPrimitive *
                           (scene.sectors.size() + scene.walls.size() + scene.sprites.size()));
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << pixels(layout.width) << "\" height=\"" << pixels(layout.height) << "\" viewBox=\""
        << layout.drawing.minX << ' ' << layout.drawing.minY << ' ' << layout.width << ' '
        << layout.height << "\">\n";
    // caption.front() is reached only with an empty title, and this condition then guarantees that
    // the caption has a line.
    if (!title.empty() || !caption.empty()) {
        svg << "<title>" << XmlText(title.empty() ? std::string_view(caption.front()) : title)
            << "</title>\n";
    }
    svg << "<rect x=\"" << layout.drawing.minX << "\" y=\"" << layout.drawing.minY << "\" width=\""
        << layout.width << "\" height=\"" << layout.height << "\" fill=\"" << kBackground
        << "\"/>\n";
    WritePrimitives(svg, scene, scale, false);
    if (scene.selected.has_value()) {
        WritePrimitives(svg, scene, scale, true);
    }
    // The legend starts half a font size right of the drawing, within the width LayoutOf added for
    // it.
    WriteLegend(svg, legend, scale, layout.legendX + scale.fontSize / 2,
                layout.drawing.minY + layout.lineHeight, layout.lineHeight);
    svg << "</svg>\n";
    out << svg.Text();
}

}  // namespace tessary::scene
