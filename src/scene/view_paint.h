#pragma once

#include <span>
#include <vector>

#include "scene/scene.h"

// How a window's map view paints a scene, the same in every front-end: the order of the
// primitives, and the sizes of lines and marks in pixels whatever the zoom, so that sprites'
// rings and the selected record stay as easy to see as the pointer they are picked with. The
// colours are the style table's (scene_style.h).
namespace tessary::scene {

inline constexpr double kViewMarkRadius = 4.0;
inline constexpr double kViewSelectedWidth = 3.0;

// The width of a role's lines, in pixels.
[[nodiscard]] double ViewLineWidth(Role role);

// A sprite's ring, in pixels: its radius and the length of the line in its facing.
struct ViewMark {
    double radius = kViewMarkRadius;
    double facing = 2.0 * kViewMarkRadius;
};
[[nodiscard]] ViewMark ViewMarkOf(Role role);

// Whether a sector in role is outlined as well as filled: only the selected one is, so that it
// stands apart from the sectors it touches.
[[nodiscard]] bool ViewOutlinesSector(Role role);

// A rectangle of the view, in pixels.
struct ViewRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool operator==(const ViewRect&) const = default;
};

// The legend a map view paints in its top left corner, over the map: a swatch and the role's
// name a line each (legend.h says which), on a backdrop of the background colour. Its sizes
// follow the height of the window's text, and so its DPI.
struct ViewLegendLine {
    Role role = Role::OneSidedWall;
    ViewRect swatch;
    ViewRect text;  // the name's line, as high as a line of text
};
struct ViewLegend {
    ViewRect backdrop;  // nothing when there are no lines
    std::vector<ViewLegendLine> lines;
};
// Where the legend of roles stands, lineHeight pixels a line, with names as wide as textWidth,
// the widest of them.
[[nodiscard]] ViewLegend ViewLegendOf(std::span<const Role> roles, double lineHeight,
                                      double textWidth);

// Takes the primitives of a scene one at a time, each with the role it is shown in.
class ViewPainter {
  public:
    virtual void PaintSector(const Polygon& polygon, Role role) = 0;
    virtual void PaintWall(const Segment& segment, Role role) = 0;
    virtual void PaintSprite(const SpriteMark& mark, Role role) = 0;

  protected:
    ViewPainter() = default;
    ViewPainter(const ViewPainter&) = default;
    ViewPainter& operator=(const ViewPainter&) = default;
    ~ViewPainter() = default;
};

// Hands every primitive of scene to painter in the order a view paints them: sectors, walls,
// then sprites, each kind in the scene's order; last the selected record's primitive once more,
// so that nothing painted after it in its kind's order hides it.
void PaintInViewOrder(const Scene& scene, ViewPainter& painter);

}  // namespace tessary::scene
