/*
 * Converts between map units and view pixels from one scale and the map place at the view's top
 * left corner. Fitting, zooming, panning and centring rewrite that state, and the two conversions
 * read it. The scale starts at 1 and is clamped to a positive range wherever it is set, so the
 * divisions by it cannot meet zero.
 */
#include "controller/map_transform.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// Beyond these a map is a dot or a single unit fills the view; neither helps a reader, and
// the products stay far from overflowing a painter's coordinates.
constexpr double kSmallestScale = 1.0 / 4096.0;
constexpr double kLargestScale = 64.0;

}  // namespace

void MapTransform::Fit(const scene::Bounds& bounds, int width, int height) {
    // A span of zero counts as one unit, so the ratios below stay finite. A 1000 by 1000 map in an
    // 832 by 432 view has ratios 0.8 and 0.4, and the smaller one shows it whole.
    const double spanX = std::max<double>(static_cast<double>(bounds.Width()), 1.0);
    const double spanY = std::max<double>(static_cast<double>(bounds.Height()), 1.0);
    const double roomX = std::max(static_cast<double>(width) - 2.0 * kFitMargin, 1.0);
    const double roomY = std::max(static_cast<double>(height) - 2.0 * kFitMargin, 1.0);
    scale_ = std::clamp(std::min(roomX / spanX, roomY / spanY), kSmallestScale, kLargestScale);
    const scene::Place middle{(static_cast<double>(bounds.minX) + bounds.maxX) / 2.0,
                              (static_cast<double>(bounds.minY) + bounds.maxY) / 2.0};
    CentreOn(middle, width, height);
}

void MapTransform::ZoomAt(ViewPoint at, double steps) {
    // Taken before the scale changes; the corner is then solved from it under the new scale.
    const scene::Place held = ToMap(at);
    scale_ = std::clamp(scale_ * std::pow(kWheelFactor, steps), kSmallestScale, kLargestScale);
    left_ = held.x - at.x / scale_;
    top_ = held.y - at.y / scale_;
}

void MapTransform::Pan(double dx, double dy) {
    left_ -= dx / scale_;
    top_ -= dy / scale_;
}

void MapTransform::CentreOn(scene::Place place, int width, int height) {
    left_ = place.x - static_cast<double>(width) / 2.0 / scale_;
    top_ = place.y - static_cast<double>(height) / 2.0 / scale_;
}

ViewPoint MapTransform::ToView(scene::Place place) const {
    return {(place.x - left_) * scale_, (place.y - top_) * scale_};
}

scene::Place MapTransform::ToMap(ViewPoint point) const {
    return {point.x / scale_ + left_, point.y / scale_ + top_};
}

}  // namespace tessary
