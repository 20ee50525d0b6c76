/*
 * Draws a scene and its legend into a device context with plain GDI calls. PaintScene clears the
 * area, builds one pen per role and a brush per filled role, and hands a painter to
 * scene::PaintInViewOrder, which calls back with sectors, walls and sprites. Map points pass
 * through the transform and are rounded to pixels on the way. PaintLegend is separate: it measures
 * the role names first, lets scene::ViewLegendOf lay out the lines, then draws swatches and names.
 * Both save the device context's state and restore it before returning, so the caller's pen,
 * brush, font and modes survive.
 */
#include "win32/scene_gdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "controller/map_transform.h"
#include "scene/legend.h"
#include "scene/scene.h"
#include "scene/scene_style.h"
#include "scene/view_paint.h"
#include "win32/wide_text.h"

namespace tessary::win32 {

namespace {

using scene::Role;

// GDI takes 32-bit coordinates but fails on lines far beyond them; a map zoomed far in puts its
// distant points there, so they are held this far outside the view.
constexpr double kFarthest = 1 << 24;

COLORREF ColourOf(scene::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

POINT ToView(const MapTransform& transform, scene::Point point) {
    const ViewPoint at =
        transform.ToView({static_cast<double>(point.x), static_cast<double>(point.y)});
    // Clamping comes before rounding, because a double outside the range of LONG has no defined
    // result once converted. A point at 1e12 ends at 16777216.
    return {static_cast<LONG>(std::lround(std::clamp(at.x, -kFarthest, kFarthest))),
            static_cast<LONG>(std::lround(std::clamp(at.y, -kFarthest, kFarthest)))};
}

// Each role's pen and fill brush, made once per paint and deleted with it.
class RoleTools {
  public:
    RoleTools() {
        for (const scene::RoleStyle& style : scene::AllRoleStyles()) {
            const auto at = static_cast<std::size_t>(style.role);
            const auto width = static_cast<int>(scene::ViewLineWidth(style.role));
            // A dashed pen is one pixel wide in GDI; no role is both.
            pens_.at(at) =
                CreatePen(style.dashed ? PS_DASH : PS_SOLID, width, ColourOf(style.stroke));
            // A role without a fill keeps its null brush, which PaintSector takes as the sign to
            // skip filling.
            if (style.fill) {
                brushes_.at(at) = CreateSolidBrush(ColourOf(*style.fill));
            }
        }
    }
    // A copy would delete the same GDI handles a second time.
    RoleTools(const RoleTools&) = delete;
    RoleTools& operator=(const RoleTools&) = delete;
    ~RoleTools() {
        for (HPEN pen : pens_) {
            DeleteObject(pen);
        }
        for (HBRUSH brush : brushes_) {
            if (brush != nullptr) {
                DeleteObject(brush);
            }
        }
    }

    [[nodiscard]] HPEN Pen(Role role) const { return pens_.at(static_cast<std::size_t>(role)); }
    // Null for a role left open.
    [[nodiscard]] HBRUSH Brush(Role role) const {
        return brushes_.at(static_cast<std::size_t>(role));
    }

  private:
    std::array<HPEN, scene::kRoleCount> pens_{};
    std::array<HBRUSH, scene::kRoleCount> brushes_{};
};

// Each primitive with its role's tools, into one device context.
class GdiViewPainter : public scene::ViewPainter {
  public:
    // Tools and transform are held by reference, so both must outlive the painter.
    GdiViewPainter(HDC dc, const RoleTools& tools, const MapTransform& transform)
        : dc_(dc), tools_(tools), transform_(transform) {}

    // All rings go to GDI in one call, so that the fill mode set by PaintScene can turn an inner
    // ring into a hole; ring by ring, the hole would be filled over. Rings of 4 and 3 points give
    // 7 points in a row and the counts {4, 3}.
    void PaintSector(const scene::Polygon& polygon, Role role) override {
        std::vector<POINT> points;
        std::vector<INT> counts;
        for (const auto& ring : polygon.rings) {
            // A ring without points must not leave a count of 0, which PolyPolygon does not
            // accept.
            if (ring.empty()) {
                continue;
            }
            for (const scene::Point point : ring) {
                points.push_back(ToView(transform_, point));
            }
            counts.push_back(static_cast<INT>(ring.size()));
        }
        if (counts.empty()) {
            return;
        }
        if (HBRUSH fill = tools_.Brush(role)) {
            // Fill and outline are two passes, since a role may have either one alone. The null
            // pen keeps the previously selected pen from drawing an edge here.
            SelectObject(dc_, GetStockObject(NULL_PEN));
            SelectObject(dc_, fill);
            PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
        }
        if (scene::ViewOutlinesSector(role)) {
            SelectObject(dc_, tools_.Pen(role));
            // The hollow brush leaves the fill from the first pass visible.
            SelectObject(dc_, GetStockObject(NULL_BRUSH));
            PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
        }
    }

    void PaintWall(const scene::Segment& segment, Role role) override {
        SelectObject(dc_, tools_.Pen(role));
        const POINT from = ToView(transform_, segment.from);
        const POINT to = ToView(transform_, segment.to);
        MoveToEx(dc_, from.x, from.y, nullptr);
        LineTo(dc_, to.x, to.y);
    }

    void PaintSprite(const scene::SpriteMark& mark, Role role) override {
        SelectObject(dc_, tools_.Pen(role));
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        const POINT centre = ToView(transform_, mark.centre);
        // The mark's size depends on the role alone and skips the transform, so a sprite stays
        // equally large at every zoom.
        const scene::ViewMark size = scene::ViewMarkOf(role);
        const auto r = static_cast<LONG>(size.radius);
        // Ellipse leaves out the right and bottom edge of its box, hence the extra 1. With centre
        // 10 and r 4 the box runs from 6 to 15 and covers pixels 6 to 14, evenly around 10.
        Ellipse(dc_, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1);
        const scene::Direction facing = scene::FacingOf(mark.angle);
        MoveToEx(dc_, centre.x, centre.y, nullptr);
        LineTo(dc_, centre.x + static_cast<LONG>(std::lround(facing.x * size.facing)),
               centre.y + static_cast<LONG>(std::lround(facing.y * size.facing)));
    }

  private:
    HDC dc_;
    const RoleTools& tools_;
    const MapTransform& transform_;
};

}  // namespace

void PaintScene(HDC dc, const RECT& area, const scene::Scene& scene,
                const MapTransform& transform) {
    HBRUSH background = CreateSolidBrush(ColourOf(scene::kBackground));
    FillRect(dc, &area, background);
    DeleteObject(background);
    const RoleTools tools;
    const int savedState = SaveDC(dc);
    SetPolyFillMode(dc, ALTERNATE);
    // The gaps of a dashed line show the map under it.
    SetBkMode(dc, TRANSPARENT);
    GdiViewPainter primitives(dc, tools, transform);
    scene::PaintInViewOrder(scene, primitives);
    // The role's pens and brushes are deleted next: none may stay selected into dc.
    RestoreDC(dc, savedState);
}

void PaintLegend(HDC dc, const scene::Scene& scene, HFONT font) {
    const std::vector<Role> roles = scene::LegendRoles(scene);
    if (roles.empty()) {
        return;
    }
    const int savedState = SaveDC(dc);
    // With a null font the names are measured and drawn in whatever font dc already holds.
    // Selection has to precede the measuring below, or the layout would fit another font.
    if (font != nullptr) {
        SelectObject(dc, font);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    std::vector<std::wstring> names;
    LONG widest = 0;
    for (const Role role : roles) {
        names.push_back(Wide(scene::StyleOf(role).legend));
        SIZE size{};
        GetTextExtentPoint32W(dc, names.back().c_str(), static_cast<int>(names.back().size()),
                              &size);
        widest = std::max(widest, size.cx);
    }
    const scene::ViewLegend legend = scene::ViewLegendOf(
        roles, static_cast<double>(metrics.tmHeight), static_cast<double>(widest));
    // Edges are rounded, not widths, so rectangles that share an edge still meet. Left 10.4 and
    // width 5.4 give 10 to 16, and a neighbour starting at 15.8 starts at 16 too.
    const auto pixels = [](const scene::ViewRect& rect) {
        return RECT{static_cast<LONG>(std::lround(rect.left)),
                    static_cast<LONG>(std::lround(rect.top)),
                    static_cast<LONG>(std::lround(rect.left + rect.width)),
                    static_cast<LONG>(std::lround(rect.top + rect.height))};
    };
    const RECT backdrop = pixels(legend.backdrop);
    HBRUSH background = CreateSolidBrush(ColourOf(scene::kBackground));
    FillRect(dc, &backdrop, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(scene::LegendTextColour()));
    for (std::size_t at = 0; at < legend.lines.size(); ++at) {
        const scene::ViewLegendLine& line = legend.lines[at];
        const scene::RoleStyle& style = scene::StyleOf(line.role);
        // A role left open has its swatch filled with the stroke colour.
        HBRUSH fill = CreateSolidBrush(ColourOf(style.fill.value_or(style.stroke)));
        HPEN outline = CreatePen(PS_SOLID, 1, ColourOf(style.stroke));
        const HGDIOBJ previousBrush = SelectObject(dc, fill);
        const HGDIOBJ previousPen = SelectObject(dc, outline);
        const RECT swatch = pixels(line.swatch);
        Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
        // The old brush and pen go back first, because GDI objects must not be deleted while
        // selected into a device context.
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        DeleteObject(fill);
        DeleteObject(outline);
        const RECT text = pixels(line.text);
        // Names were gathered in the order of roles, so this index relies on the legend's lines
        // keeping that order and not outnumbering them.
        TextOutW(dc, text.left, text.top, names[at].c_str(), static_cast<int>(names[at].size()));
    }
    RestoreDC(dc, savedState);
}

}  // namespace tessary::win32
