#include "check/sector_shape.h"

#include "fields/record_fields.h"

namespace tessary::check {

using namespace tessary::fields;

namespace {

// Coordinates this far out are no place in any map; within it, the products below fit 64 bits.
constexpr std::int64_t kFarthest = std::int64_t{1} << 30;

bool Reachable(std::int64_t coordinate) {
    return coordinate >= -kFarthest && coordinate <= kFarthest;
}

}  // namespace

std::optional<bool> PointInSector(const MapFields& map, std::int32_t sector, std::int64_t x,
                                  std::int64_t y) {
    const Column& xs = map.Values(Walls().x);
    const Column& ys = map.Values(Walls().y);
    const Column& point2 = map.Values(Walls().point2);
    const MapFields::WallRange walls = map.WallsOf(sector);
    if (!Reachable(x) || !Reachable(y)) {
        return std::nullopt;
    }
    bool inside = false;
    for (std::int32_t wall = walls.first; wall < walls.end; ++wall) {
        const std::int64_t next = point2[wall];
        if (!walls.Holds(next)) {
            return std::nullopt;
        }
        const std::int64_t xStart = xs[wall];
        const std::int64_t yStart = ys[wall];
        const std::int64_t xEnd = xs[next];
        const std::int64_t yEnd = ys[next];
        if (!Reachable(xStart) || !Reachable(yStart) || !Reachable(xEnd) || !Reachable(yEnd)) {
            return std::nullopt;
        }
        const std::int64_t x1 = xStart - x;
        const std::int64_t y1 = yStart - y;
        const std::int64_t x2 = xEnd - x;
        const std::int64_t y2 = yEnd - y;
        const std::int64_t cross = x1 * y2 - x2 * y1;
        // A point on a wall is in the sector, as the engine's ports count it: a sprite set
        // against a wall stands on its line.
        if (cross == 0 && x1 * x2 + y1 * y2 <= 0) {
            return true;
        }
        // Whether the wall crosses the point's row right of the point: its crossing's x,
        // relative to the point, is cross / (y2 - y1).
        if ((y1 < 0) != (y2 < 0) && (cross > 0) == (y2 > y1)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace tessary::check
