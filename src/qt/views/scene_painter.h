#pragma once

class QPainter;

namespace tessary {

class MapTransform;
namespace scene {
class Scene;
}

// Paints scene through transform with the look of each role from the one style table: sectors
// filled by the even-odd rule, walls as lines, sprites as rings with their facing, and the
// selected record on top, thick and yellow, so that it is seen among the others.
void PaintScene(QPainter& painter, const scene::Scene& scene, const MapTransform& transform);

// Paints the legend of scene over its top left corner in the painter's font: a swatch of each
// role shown and its name, as view_paint.h places them.
void PaintLegend(QPainter& painter, const scene::Scene& scene);

}  // namespace tessary
