/*
 * Paints a scene in layers: background, sectors, walls, sprites, then the selected object once
 * more. Scene points go through the MapTransform before they reach the painter, so pen widths and
 * mark sizes do not grow with the zoom. The painter's pen and brush are left changed for the
 * caller.
 */
#include "qt/panel/scene_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "controller/map_transform.h"
#include "scene/scene.h"
#include "scene/scene_style.h"

namespace tessary {

namespace {

QColor ToQColor(scene::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QPointF ToView(const MapTransform& transform, scene::Point point) {
    const ViewPoint at =
        transform.ToView({static_cast<double>(point.x), static_cast<double>(point.y)});
    return {at.x, at.y};
}

QPen PenOf(scene::Role role) {
    const scene::RoleStyle& style = scene::StyleOf(role);
    QPen pen(ToQColor(style.stroke));
    pen.setWidthF(role == scene::Role::Selected ? scene::kViewSelectedWidth : 1.0);
    if (style.dashed) {
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

void PaintSector(QPainter& painter, const scene::Polygon& polygon, scene::Role role,
                 const MapTransform& transform) {
    QPainterPath path;
    // A ring inside another becomes a hole whichever way its points run: a point in it lies within
    // two outlines, an even number, and stays unfilled.
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : polygon.rings) {
        // front() on an empty ring would be undefined.
        if (ring.empty()) {
            continue;
        }
        path.moveTo(ToView(transform, ring.front()));
        for (std::size_t at = 1; at < ring.size(); ++at) {
            path.lineTo(ToView(transform, ring[at]));
        }
        // Adds the last edge: a ring of four points gives three lineTo calls, and closing draws
        // the fourth side.
        path.closeSubpath();
    }
    const scene::RoleStyle& style = scene::StyleOf(role);
    // A role without a fill leaves the sector invisible unless it is selected, as only the
    // selected role gets an outline.
    if (style.fill) {
        painter.fillPath(path, ToQColor(*style.fill));
    }
    if (role == scene::Role::Selected) {
        painter.strokePath(path, PenOf(role));
    }
}

void PaintWall(QPainter& painter, const scene::Segment& segment, scene::Role role,
               const MapTransform& transform) {
    painter.setPen(PenOf(role));
    painter.drawLine(ToView(transform, segment.from), ToView(transform, segment.to));
}

void PaintSprite(QPainter& painter, const scene::SpriteMark& mark, scene::Role role,
                 const MapTransform& transform) {
    painter.setPen(PenOf(role));
    const QPointF centre = ToView(transform, mark.centre);
    const double radius =
        role == scene::Role::Selected ? 2.0 * scene::kViewMarkRadius : scene::kViewMarkRadius;
    painter.drawEllipse(centre, radius, radius);
    const scene::Direction facing = scene::FacingOf(mark.angle);
    // The facing is added in view coordinates, without the transform. The line scales with the
    // circle: its factor is two mark radii normally, four when selected.
    painter.drawLine(centre, centre + QPointF(facing.x, facing.y) * 2.0 * radius);
}

}  // namespace

void PaintScene(QPainter& painter, const scene::Scene& scene, const MapTransform& transform) {
    painter.fillRect(painter.viewport(), ToQColor(scene::kBackground));
    // Keeps the sprite circles hollow; fillPath takes its own colour and ignores this brush.
    painter.setBrush(Qt::NoBrush);
    for (const scene::Polygon& polygon : scene.sectors) {
        PaintSector(painter, polygon, scene.ShownRole(polygon.drawn), transform);
    }
    for (const scene::Segment& segment : scene.walls) {
        PaintWall(painter, segment, scene.ShownRole(segment.drawn), transform);
    }
    for (const scene::SpriteMark& mark : scene.sprites) {
        PaintSprite(painter, mark, scene.ShownRole(mark.drawn), transform);
    }
    // Painted again last, so that nothing drawn after it in its kind's order hides it.
    if (!scene.selected) {
        return;
    }
    const std::optional<std::int32_t> primitive = scene.PrimitiveOf(*scene.selected);
    if (!primitive) {
        return;
    }
    // at() below throws for an index outside its list; a negative one would turn into a huge
    // size_t and throw too.
    const auto at = static_cast<std::size_t>(*primitive);
    switch (scene.selected->kind) {
        case Wall:
            PaintWall(painter, scene.walls.at(at), scene::Role::Selected, transform);
            break;
        case Sprite:
            PaintSprite(painter, scene.sprites.at(at), scene::Role::Selected, transform);
            break;
        // Every kind other than Wall and Sprite is looked up among the sectors.
        default:
            PaintSector(painter, scene.sectors.at(at), scene::Role::Selected, transform);
            break;
    }
}

}  // namespace tessary
