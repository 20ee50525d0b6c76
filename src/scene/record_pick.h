#pragma once

#include <optional>

#include "scene/scene.h"

namespace tessary::scene {

// A place in map units, between the build units a pointer may stand.
struct Place {
    double x = 0.0;
    double y = 0.0;
};

// The record a pointer at place picks: the sprite whose centre is nearest within radius map
// units, else the wall whose line is nearest within radius, else the sector whose polygon holds
// the place (the smallest, where sectors overlap); nothing when none does.
[[nodiscard]] std::optional<RecordRef> NearestRecord(const Scene& scene, Place place,
                                                     double radius);

// Whether place lies inside polygon by the even-odd rule, its holes outside.
[[nodiscard]] bool PolygonHolds(const Polygon& polygon, Place place);

}  // namespace tessary::scene
