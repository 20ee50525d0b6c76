#include "win32/scene_gdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "controller/map_transform.h"
#include "scene/scene.h"
#include "scene/scene_style.h"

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
    return {static_cast<LONG>(std::lround(std::clamp(at.x, -kFarthest, kFarthest))),
            static_cast<LONG>(std::lround(std::clamp(at.y, -kFarthest, kFarthest)))};
}

// Each role's pen and fill brush, made once per paint and deleted with it.
class RoleTools {
  public:
    RoleTools() {
        for (const scene::RoleStyle& style : scene::AllRoleStyles()) {
            const auto at = static_cast<std::size_t>(style.role);
            const int width =
                style.role == Role::Selected ? static_cast<int>(scene::kViewSelectedWidth) : 1;
            // A dashed pen is one pixel wide in GDI; no role is both.
            pens_.at(at) =
                CreatePen(style.dashed ? PS_DASH : PS_SOLID, width, ColourOf(style.stroke));
            if (style.fill) {
                brushes_.at(at) = CreateSolidBrush(ColourOf(*style.fill));
            }
        }
    }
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

void PaintSector(HDC dc, const RoleTools& tools, const scene::Polygon& polygon, Role role,
                 const MapTransform& transform) {
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const auto& ring : polygon.rings) {
        if (ring.empty()) {
            continue;
        }
        for (const scene::Point point : ring) {
            points.push_back(ToView(transform, point));
        }
        counts.push_back(static_cast<INT>(ring.size()));
    }
    if (counts.empty()) {
        return;
    }
    if (HBRUSH fill = tools.Brush(role)) {
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, fill);
        PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    }
    if (role == Role::Selected) {
        SelectObject(dc, tools.Pen(role));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    }
}

void PaintWall(HDC dc, const RoleTools& tools, const scene::Segment& segment, Role role,
               const MapTransform& transform) {
    SelectObject(dc, tools.Pen(role));
    const POINT from = ToView(transform, segment.from);
    const POINT to = ToView(transform, segment.to);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void PaintSprite(HDC dc, const RoleTools& tools, const scene::SpriteMark& mark, Role role,
                 const MapTransform& transform) {
    SelectObject(dc, tools.Pen(role));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const POINT centre = ToView(transform, mark.centre);
    const double radius =
        role == Role::Selected ? 2.0 * scene::kViewMarkRadius : scene::kViewMarkRadius;
    const auto r = static_cast<LONG>(radius);
    Ellipse(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1);
    const scene::Direction facing = scene::FacingOf(mark.angle);
    MoveToEx(dc, centre.x, centre.y, nullptr);
    LineTo(dc, centre.x + static_cast<LONG>(std::lround(facing.x * 2.0 * radius)),
           centre.y + static_cast<LONG>(std::lround(facing.y * 2.0 * radius)));
}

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
    for (const scene::Polygon& polygon : scene.sectors) {
        PaintSector(dc, tools, polygon, scene.ShownRole(polygon.drawn), transform);
    }
    for (const scene::Segment& segment : scene.walls) {
        PaintWall(dc, tools, segment, scene.ShownRole(segment.drawn), transform);
    }
    for (const scene::SpriteMark& mark : scene.sprites) {
        PaintSprite(dc, tools, mark, scene.ShownRole(mark.drawn), transform);
    }
    // Painted again last, so that nothing drawn after it in its kind's order hides it.
    const std::optional<std::int32_t> primitive =
        scene.selected ? scene.PrimitiveOf(*scene.selected) : std::nullopt;
    if (primitive) {
        const auto at = static_cast<std::size_t>(*primitive);
        switch (scene.selected->kind) {
            case Wall:
                PaintWall(dc, tools, scene.walls.at(at), Role::Selected, transform);
                break;
            case Sprite:
                PaintSprite(dc, tools, scene.sprites.at(at), Role::Selected, transform);
                break;
            default:
                PaintSector(dc, tools, scene.sectors.at(at), Role::Selected, transform);
                break;
        }
    }
    // The role's pens and brushes are deleted next: none may stay selected into dc.
    RestoreDC(dc, savedState);
}

}  // namespace tessary::win32
