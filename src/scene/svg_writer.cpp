#include "scene/svg_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/scene_style.h"

namespace tessary::scene {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence starting text[at] that XML allows, or 0.
std::size_t AllowedSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return static_cast<std::uint8_t>(text[at + offset]);
    };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
        if ((byte(offset) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(offset) & 0x3Fu);
    }
    constexpr std::array<std::uint32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = code < kShortest.at(length);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool nonCharacter = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
    return overlong || surrogate || nonCharacter ? 0 : length;
}

// Builds the document in memory: a large map's picture is written in one piece.
class SvgText {
  public:
    explicit SvgText(std::size_t expected) { text_.reserve(expected); }

    SvgText& operator<<(std::string_view text) {
        text_.append(text);
        return *this;
    }
    SvgText& operator<<(char character) {
        text_.push_back(character);
        return *this;
    }
    SvgText& operator<<(std::int64_t number) {
        std::array<char, 24> digits{};
        const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number);
        text_.append(digits.data(), end);
        return *this;
    }
    SvgText& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
    SvgText& operator<<(Colour colour) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        text_.push_back('#');
        for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
            text_.push_back(kHex[part >> 4]);
            text_.push_back(kHex[part & 0x0F]);
        }
        return *this;
    }
    SvgText& operator<<(Point point) { return *this << point.x << ' ' << point.y; }

    [[nodiscard]] const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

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
        if (role == Role::SectorFill) {
            svg << " stroke=\"none\"";
        } else {
            svg << " stroke=\"" << style.stroke << "\" stroke-width=\"" << scale.stroke << '"';
        }
    } else {
        svg << " fill=\"none\" stroke=\"" << style.stroke << '"';
    }
    if (style.dashed) {
        svg << " stroke-dasharray=\"" << scale.dash << ' ' << scale.dash << '"';
    }
    svg << ">\n";
}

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
    std::optional<Role> open;
    for (const Primitive& primitive : primitives) {
        const Role role = scene.ShownRole(primitive.drawn);
        if ((role == Role::Selected) != selectedOnly) {
            continue;
        }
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
    if (layout.drawing.empty) {
        layout.drawing.Add({-512, -512});
        layout.drawing.Add({512, 512});
    }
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
    const auto legendHeight = static_cast<std::int64_t>(legendLines + 1) * layout.lineHeight;
    layout.height = std::max(layout.drawing.Height(), legendHeight);
    return layout;
}

void WriteText(SvgText& svg, std::int64_t x, std::int64_t y, std::string_view text) {
    svg << "<text x=\"" << x << "\" y=\"" << y << "\">" << XmlText(text) << "</text>\n";
}

void WriteLegend(SvgText& svg, const Layout& layout, const Scale& scale,
                 std::span<const std::string> caption, std::span<const Role> roles,
                 std::span<const std::string> notes) {
    const std::int64_t left = layout.legendX + scale.fontSize / 2;
    std::int64_t y = layout.drawing.minY + layout.lineHeight;
    svg << "<g font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"" << scale.fontSize
        << "\" fill=\"" << StyleOf(Role::OneSidedWall).stroke << "\">\n";
    for (const std::string& line : caption) {
        WriteText(svg, left, y, line);
        y += layout.lineHeight;
    }
    const std::int64_t swatch = scale.fontSize;
    for (const Role role : roles) {
        const RoleStyle& style = StyleOf(role);
        svg << "<rect x=\"" << left << "\" y=\"" << y - swatch << "\" width=\"" << swatch
            << "\" height=\"" << swatch << "\" fill=\"" << style.fill.value_or(style.stroke)
            << "\" stroke=\"" << style.stroke << "\" stroke-width=\"" << scale.stroke << "\"/>\n";
        WriteText(svg, left + 2 * swatch, y, style.legend);
        y += layout.lineHeight;
    }
    for (const std::string& note : notes) {
        WriteText(svg, left, y, note);
        y += layout.lineHeight;
    }
    svg << "</g>\n";
}

}  // namespace

std::string RecordName(const RecordRef& record) {
    std::string name(KindName(record.kind));
    if (record.side != MapSide::Only) {
        name += record.side == MapSide::A ? " A" : " B";
    }
    return name + " " + std::to_string(record.index);
}

std::string XmlText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = AllowedSequence(text, at);
        if (length == 0) {
            escaped += kReplacement;
            ++at;
            continue;
        }
        switch (text[at]) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped.append(text.substr(at, length));
        }
        at += length;
    }
    return escaped;
}

void WriteSvg(std::ostream& out, const Scene& scene, std::span<const std::string> caption) {
    const Scale scale = ScaleOf(scene.bounds);
    const std::vector<Role> roles = RolesShown(scene);
    std::vector<std::string> notes;
    for (const MapSide side : {MapSide::Only, MapSide::A, MapSide::B}) {
        if (std::string line = SkippedLine(scene, side); !line.empty()) {
            notes.push_back(std::move(line));
        }
    }
    std::size_t longestLine = 0;
    for (const std::string& line : caption) {
        longestLine = std::max(longestLine, line.size());
    }
    for (const std::string& line : notes) {
        longestLine = std::max(longestLine, line.size());
    }
    const Layout layout =
        LayoutOf(scene, scale, caption.size() + roles.size() + notes.size(), longestLine);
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
    if (!caption.empty()) {
        svg << "<title>" << XmlText(caption.front()) << "</title>\n";
    }
    svg << "<rect x=\"" << layout.drawing.minX << "\" y=\"" << layout.drawing.minY << "\" width=\""
        << layout.width << "\" height=\"" << layout.height << "\" fill=\"" << kBackground
        << "\"/>\n";
    WritePrimitives(svg, scene, scale, false);
    if (scene.selected.has_value()) {
        WritePrimitives(svg, scene, scale, true);
    }
    WriteLegend(svg, layout, scale, caption, roles, notes);
    svg << "</svg>\n";
    out << svg.Text();
}

}  // namespace tessary::scene
