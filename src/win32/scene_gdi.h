#pragma once

#include <windows.h>

namespace tessary {
class MapTransform;
namespace scene {
class Scene;
}
}  // namespace tessary

namespace tessary::win32 {

// Paints scene through transform into dc, over the whole of area, with GDI, each role in its
// look from the one style table: sectors filled by the even-odd rule, walls as lines, sprites as
// rings with their facing, and the selected record on top, thick, so that it stands out.
void PaintScene(HDC dc, const RECT& area, const scene::Scene& scene, const MapTransform& transform);

// Paints the legend of scene over its top left corner, its names in font: a swatch of each
// role shown, as view_paint.h places them.
void PaintLegend(HDC dc, const scene::Scene& scene, HFONT font);

}  // namespace tessary::win32
