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
    const std::optional<std::int32_t> primitive = scene.PrimitiveOf(*scene.selected);
    if (!primitive) {
        return;
    }
    const auto at = static_cast<std::size_t>(*primitive);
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
