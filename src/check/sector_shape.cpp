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

namespace {

// The square of the distance from the origin to the segment from (x1, y1) to (x2, y2).
double SquaredDistanceToSegment(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = dx * dx + dy * dy;
    double along = length > 0 ? -(x1 * dx + y1 * dy) / length : 0;
    along = along < 0 ? 0 : (along > 1 ? 1 : along);
    const double nearestX = x1 + along * dx;
    const double nearestY = y1 + along * dy;
    return nearestX * nearestX + nearestY * nearestY;
}

}  // namespace

bool NearSectorEdge(const MapFields& map, std::int32_t sector, std::int64_t x, std::int64_t y,
                    std::int64_t reach) {
    const Column& xs = map.Values(Walls().x);
    const Column& ys = map.Values(Walls().y);
    const Column& point2 = map.Values(Walls().point2);
    const MapFields::WallRange walls = map.WallsOf(sector);
    const auto squaredReach = static_cast<double>(reach) * static_cast<double>(reach);
    for (std::int32_t wall = walls.first; wall < walls.end; ++wall) {
        const std::int64_t next = point2[wall];
        if (!walls.Holds(next)) {
            return false;
        }
        if (SquaredDistanceToSegment(static_cast<double>(xs[wall] - x),
                                     static_cast<double>(ys[wall] - y),
                                     static_cast<double>(xs[next] - x),
                                     static_cast<double>(ys[next] - y)) <= squaredReach) {
            return true;
        }
    }
    return false;
}

}  // namespace tessary::check
