#pragma once

#include <cstdint>
#include <vector>

#include "map/map.h"

// How far walls moved between two maps: a wall that jumped far while its next point stayed is
// another wall drawn elsewhere, not the same wall changed, whatever else it holds alike.
namespace tessary::match {

// Where each wall of a map starts and where its next point (its point2's start) is.
class WallPoints {
  public:
    explicit WallPoints(const Map& map);

    struct Point {
        std::int64_t X = 0;
        std::int64_t Y = 0;
    };
    struct Ends {
        Point Start;
        Point Next;
        bool HasNext = false;  // point2 names a wall of the map
    };

    [[nodiscard]] const Ends& Of(std::int32_t wall) const {
        return walls_.at(static_cast<std::size_t>(wall));
    }

  private:
    std::vector<Ends> walls_;
};

// Whether wall a of A and wall b of B may be one wall changed: it stayed where it was, or its
// next point followed it by the same vector (its loop, a room moved whole), or it moved no
// farther than it is long in either map (a point dragged; a jump makes the wall long). A wall
// that jumped farther while its next point did not follow is a wall deleted there and another
// inserted here. A wall whose point2 names no wall in either map has no loop to tell by: its
// content alone decides.
[[nodiscard]] bool MayBeOneWall(const WallPoints& inA, std::int32_t a, const WallPoints& inB,
                                std::int32_t b);

}  // namespace tessary::match
