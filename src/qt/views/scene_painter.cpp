/*
 * Draws a scene and its legend with QPainter. PaintScene clears the viewport, then hands a
 * QtViewPainter to scene::PaintInViewOrder, which calls back into it for the shapes; each callback
 * maps its points through the MapTransform and takes its colours from the role's style.
 * PaintLegend measures the names, lets scene::ViewLegendOf place the lines, and draws them. Call
 * it after PaintScene, whose background fill would wipe it out.
 */
#include "qt/views/scene_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <vector>

#include "controller/map_transform.h"
#include "scene/legend.h"
#include "scene/scene.h"
#include "scene/scene_style.h"
#include "scene/view_paint.h"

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
    // Points are mapped before they reach the painter, so the transform does not scale this width.
    // Qt measures dashes in pen widths, so a thicker dashed line has longer dashes.
    pen.setWidthF(scene::ViewLineWidth(role));
    if (style.dashed) {
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

class QtViewPainter : public scene::ViewPainter {
  public:
    QtViewPainter(QPainter& painter, const MapTransform& transform)
        : painter_(painter), transform_(transform) {}

    void PaintSector(const scene::Polygon& polygon, scene::Role role) override {
        QPainterPath path;
        // The rings share one path so that inner rings cut holes: a point inside both an outer and
        // an inner ring is enclosed twice, an even count, and stays unfilled.
        path.setFillRule(Qt::OddEvenFill);
        for (const auto& ring : polygon.rings) {
            if (ring.empty()) {
                continue;
            }
            path.moveTo(ToView(transform_, ring.front()));
            for (std::size_t at = 1; at < ring.size(); ++at) {
                path.lineTo(ToView(transform_, ring[at]));
            }
            // Adds the edge from the last point to the first, so the outline closes without the
            // ring repeating its first point.
            path.closeSubpath();
        }
        const scene::RoleStyle& style = scene::StyleOf(role);
        if (style.fill) {
            painter_.fillPath(path, ToQColor(*style.fill));
        }
        if (scene::ViewOutlinesSector(role)) {
            painter_.strokePath(path, PenOf(role));
        }
    }

    void PaintWall(const scene::Segment& segment, scene::Role role) override {
        painter_.setPen(PenOf(role));
        painter_.drawLine(ToView(transform_, segment.from), ToView(transform_, segment.to));
    }

    void PaintSprite(const scene::SpriteMark& mark, scene::Role role) override {
        painter_.setPen(PenOf(role));
        const QPointF centre = ToView(transform_, mark.centre);
        const scene::ViewMark size = scene::ViewMarkOf(role);
        // This stays an open ring because PaintScene sets NoBrush; drawEllipse fills with whatever
        // brush is set.
        painter_.drawEllipse(centre, size.radius, size.radius);
        const scene::Direction facing = scene::FacingOf(mark.angle);
        // The facing is added after mapping, so the transform does not change its length:
        // direction (1, 0) and length 8 end 8 units right of the centre.
        painter_.drawLine(centre, centre + QPointF(facing.x, facing.y) * size.facing);
    }

  private:
    QPainter& painter_;
    const MapTransform& transform_;
};

}  // namespace

void PaintScene(QPainter& painter, const scene::Scene& scene, const MapTransform& transform) {
    painter.fillRect(painter.viewport(), ToQColor(scene::kBackground));
    painter.setBrush(Qt::NoBrush);
    QtViewPainter primitives(painter, transform);
    scene::PaintInViewOrder(scene, primitives);
}

void PaintLegend(QPainter& painter, const scene::Scene& scene) {
    const std::vector<scene::Role> roles = scene::LegendRoles(scene);
    if (roles.empty()) {
        return;
    }
    const QFontMetricsF metrics(painter.font());
    QStringList names;
    double widest = 0.0;
    for (const scene::Role role : roles) {
        const std::string_view legend = scene::StyleOf(role).legend;
        names.append(QString::fromUtf8(legend.data(), static_cast<qsizetype>(legend.size())));
        widest = std::max(widest, metrics.horizontalAdvance(names.back()));
    }
    const scene::ViewLegend legend = scene::ViewLegendOf(roles, metrics.height(), widest);
    const auto rect = [](const scene::ViewRect& place) {
        return QRectF(place.left, place.top, place.width, place.height);
    };
    painter.save();
    painter.fillRect(rect(legend.backdrop), ToQColor(scene::kBackground));
    for (qsizetype at = 0; at < names.size(); ++at) {
        // names follows the order of roles, so ViewLegendOf must return a line for each role in
        // that same order; at() throws if there are fewer.
        const scene::ViewLegendLine& line = legend.lines.at(static_cast<std::size_t>(at));
        const scene::RoleStyle& style = scene::StyleOf(line.role);
        painter.setPen(QPen(ToQColor(style.stroke), 1.0));
        // A role without a fill gets a swatch filled with its stroke colour.
        painter.setBrush(ToQColor(style.fill.value_or(style.stroke)));
        painter.drawRect(rect(line.swatch));
        painter.setPen(ToQColor(scene::LegendTextColour()));
        painter.drawText(rect(line.text), Qt::AlignLeft | Qt::AlignVCenter, names.at(at));
    }
    painter.restore();
}

}  // namespace tessary
