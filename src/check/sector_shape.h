#pragma once

#include <cstdint>
#include <optional>

#include "fields/map_fields.h"

namespace tessary::check {

// Whether the point (x, y) lies inside sector's walls, by the even-odd rule, so that the
// sector's inner loops are holes. Nothing when the sector's walls cannot be followed (a point2
// outside them) or a coordinate lies beyond any map.
[[nodiscard]] std::optional<bool> PointInSector(const fields::MapFields& map, std::int32_t sector,
                                                std::int64_t x, std::int64_t y);

// Whether the point (x, y) lies within reach units of one of sector's walls (its line between
// its two ends). False when the sector's walls cannot be followed.
[[nodiscard]] bool NearSectorEdge(const fields::MapFields& map, std::int32_t sector, std::int64_t x,
                                  std::int64_t y, std::int64_t reach);

}  // namespace tessary::check
