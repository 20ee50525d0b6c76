#pragma once

#include "scene/record_pick.h"
#include "scene/scene.h"

namespace tessary {

// A place in a map view, in pixels from its top left corner.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

// Where a map view looks: map units to view pixels by one scale, y down in both as the editors
// show a map, so no axis is flipped.
class MapTransform {
  public:
    // The zoom of one notch of the wheel.
    static constexpr double kWheelFactor = 1.25;
    // The pixels left around a fitted map, so that its outer walls are not cut by the edge.
    static constexpr double kFitMargin = 16.0;

    // The whole of bounds centred in a view of width by height pixels; a view too small for
    // the margin still shows the map.
    void Fit(const scene::Bounds& bounds, int width, int height);
    // Zooms by steps notches (negative: out) keeping the map place under at where it is.
    void ZoomAt(ViewPoint at, double steps);
    // Moves the map by a drag of dx, dy pixels.
    void Pan(double dx, double dy);
    // Puts place at the middle of a view of width by height pixels.
    void CentreOn(scene::Place place, int width, int height);

    [[nodiscard]] ViewPoint ToView(scene::Place place) const;
    [[nodiscard]] scene::Place ToMap(ViewPoint point) const;
    // Pixels per map unit.
    [[nodiscard]] double Scale() const { return scale_; }

  private:
    double scale_ = 1.0;
    // The map place at the view's top left corner.
    double left_ = 0.0;
    double top_ = 0.0;
};

}  // namespace tessary
