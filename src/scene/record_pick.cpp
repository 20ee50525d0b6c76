/*
 * Finds the record under a pointer by trying sprites, then walls, then sectors, and stops at the
 * first kind that answers, so a sprite within the radius wins over a closer wall. Sprites and
 * walls share one nearest search over squared distances, which spares the square roots. Sectors
 * ignore the radius and are chosen by containment and area. All of it scans the scene's vectors
 * directly and needs no index.
 */
#include "scene/record_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tessary::scene {

namespace {

double SquaredDistance(Place a, Place b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Place PlaceOf(Point point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

double SquaredDistanceToSegment(const Segment& segment, Place place) {
    const Place from = PlaceOf(segment.from);
    const Place to = PlaceOf(segment.to);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = dx * dx + dy * dy;
    // A wall whose ends coincide has no direction, and the division below would be by zero.
    if (length == 0.0) {
        return SquaredDistance(from, place);
    }
    // The place is projected onto the line as a fraction of its length, clamped so that a place
    // past an end measures to that end. For a wall from (0, 0) to (10, 0) and place (13, 4), 1.3
    // becomes 1 and the result is 9 + 16 = 25.
    const double along =
        std::clamp(((place.x - from.x) * dx + (place.y - from.y) * dy) / length, 0.0, 1.0);
    return SquaredDistance({from.x + along * dx, from.y + along * dy}, place);
}

double RingArea(const std::vector<Point>& ring) {
    double twice = 0.0;
    for (std::size_t at = 0; at < ring.size(); ++at) {
        const Place a = PlaceOf(ring[at]);
        const Place b = PlaceOf(ring[(at + 1) % ring.size()]);
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum's sign depends on which way the ring runs, so it is dropped. A 4 by 4 square sums to
    // 32 or -32 and has area 16.
    return std::abs(twice) / 2.0;
}

// The nearest of primitives within radius by distance, or nothing.
template <class Primitive, class Distance>
std::optional<RecordRef> Nearest(const std::vector<Primitive>& primitives, double radius,
                                 Distance squaredDistance) {
    std::optional<RecordRef> nearest;
    double best = radius * radius;
    for (const Primitive& primitive : primitives) {
        const double distance = squaredDistance(primitive);
        // Accepts a distance equal to the radius, and on a tie takes the later primitive, which is
        // painted over the earlier.
        if (distance <= best) {
            best = distance;
            nearest = primitive.drawn.record;
        }
    }
    return nearest;
}

}  // namespace

bool PolygonHolds(const Polygon& polygon, Place place) {
    bool inside = false;
    for (const std::vector<Point>& ring : polygon.rings) {
        for (std::size_t at = 0; at < ring.size(); ++at) {
            const Place a = PlaceOf(ring[at]);
            const Place b = PlaceOf(ring[(at + 1) % ring.size()]);
            // Counts edges crossed to the right of place. An end level with place counts as not
            // below it, so a corner shared by two edges is not counted twice, and a horizontal
            // edge fails the first test, which keeps the divisor from being zero. The flag runs on
            // across rings, so a hole's crossings cancel the outer loop's.
            if ((a.y > place.y) != (b.y > place.y) &&
                place.x < a.x + (place.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
    }
    return inside;
}

std::optional<RecordRef> NearestRecord(const Scene& scene, Place place, double radius) {
    if (auto sprite = Nearest(scene.sprites, radius, [&](const SpriteMark& mark) {
            return SquaredDistance(PlaceOf(mark.centre), place);
        })) {
        return sprite;
    }
    if (auto wall = Nearest(scene.walls, radius, [&](const Segment& segment) {
            return SquaredDistanceToSegment(segment, place);
        })) {
        return wall;
    }
    std::optional<RecordRef> holder;
    double smallest = std::numeric_limits<double>::infinity();
    for (const Polygon& polygon : scene.sectors) {
        if (!PolygonHolds(polygon, place)) {
            continue;
        }
        // Its outer loop's area: a sector within another's hole is the smaller.
        double area = 0.0;
        for (const std::vector<Point>& ring : polygon.rings) {
            area = std::max(area, RingArea(ring));
        }
        // Of equal areas the sector met first stays.
        if (area < smallest) {
            smallest = area;
            holder = polygon.drawn.record;
        }
    }
    return holder;
}

}  // namespace tessary::scene
