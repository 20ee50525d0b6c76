/*
 * Decides sizes, legend geometry and painting order for a map view, and leaves the drawing itself
 * to a ViewPainter. The selected role is set apart throughout: wider lines, a ring of twice the
 * radius, an outline round a sector and a second painting at the end.
 */
#include "scene/view_paint.h"

namespace tessary::scene {

double ViewLineWidth(Role role) {
    return role == Role::Selected ? kViewSelectedWidth : 1.0;
}

ViewMark ViewMarkOf(Role role) {
    const double radius = role == Role::Selected ? 2.0 * kViewMarkRadius : kViewMarkRadius;
    return {.radius = radius, .facing = 2.0 * radius};
}

bool ViewOutlinesSector(Role role) {
    return role == Role::Selected;
}

// With lineHeight 18 and textWidth 100, margin is 9 and swatch 12; the first swatch stands at 18,
// 21 and its text at 39, 18. Two roles give a backdrop at 9, 9, 139 wide and 54 high.
ViewLegend ViewLegendOf(std::span<const Role> roles, double lineHeight, double textWidth) {
    ViewLegend legend;
    if (roles.empty()) {
        return legend;
    }
    // The margin around the backdrop and inside it, and the gap after a swatch, are half a
    // line; a swatch is as high as two thirds of one, centred on its line.
    const double margin = lineHeight / 2.0;
    const double swatch = lineHeight * 2.0 / 3.0;
    const double inside = 2.0 * margin;
    double top = inside;
    for (const Role role : roles) {
        legend.lines.push_back(
            {.role = role,
             .swatch = {inside, top + (lineHeight - swatch) / 2.0, swatch, swatch},
             .text = {inside + swatch + margin, top, textWidth, lineHeight}});
        top += lineHeight;
    }
    // Safe to take the last line, since empty roles returned above; every line has the same text
    // edge.
    const double right = legend.lines.back().text.left + textWidth + margin;
    const double bottom = top + margin;
    legend.backdrop = {margin, margin, right - margin, bottom - margin};
    return legend;
}

void PaintInViewOrder(const Scene& scene, ViewPainter& painter) {
    for (const Polygon& polygon : scene.sectors) {
        painter.PaintSector(polygon, scene.ShownRole(polygon.drawn));
    }
    for (const Segment& segment : scene.walls) {
        painter.PaintWall(segment, scene.ShownRole(segment.drawn));
    }
    for (const SpriteMark& mark : scene.sprites) {
        painter.PaintSprite(mark, scene.ShownRole(mark.drawn));
    }
    if (!scene.selected) {
        return;
    }
    // A selected record may have no primitive in the scene; then there is nothing to repeat.
    const std::optional<std::int32_t> primitive = scene.PrimitiveOf(*scene.selected);
    if (!primitive) {
        return;
    }
    const auto at = static_cast<std::size_t>(*primitive);
    // The index counts within the selected kind's own list, so the kind must pick the list.
    switch (scene.selected->kind) {
        case Wall:
            painter.PaintWall(scene.walls.at(at), Role::Selected);
            break;
        case Sprite:
            painter.PaintSprite(scene.sprites.at(at), Role::Selected);
            break;
        default:
            painter.PaintSector(scene.sectors.at(at), Role::Selected);
            break;
    }
}

}  // namespace tessary::scene
