/*
 * Copies both end points of a map's walls out of their raw record bytes once, so that comparing
 * two walls afterwards takes arithmetic alone. The constructor fills one entry per stored wall,
 * and MayBeOneWall weighs an entry of one map against an entry of the other, cheapest test first.
 */
#include "match/wall_moves.h"

#include <algorithm>
#include <span>

#include "fields/record_fields.h"
#include "map/record_view.h"

namespace tessary::match {

namespace {

using Point = WallPoints::Point;

Point Minus(Point to, Point from) {
    return {to.X - from.X, to.Y - from.Y};
}

bool operator==(Point a, Point b) {
    return a.X == b.X && a.Y == b.Y;
}

// In floating point: coordinates hold 32 bits, so a difference squared may not fit in 64.
double SquaredLength(Point vector) {
    const auto x = static_cast<double>(vector.X);
    const auto y = static_cast<double>(vector.Y);
    return x * x + y * y;
}

}  // namespace

WallPoints::WallPoints(const Map& map) {
    const fields::WallFields& f = fields::Walls();
    const KindRecords& table = map.Records(Wall);
    const std::int32_t count = StoredRecordCount(table);
    const auto bytesOf = [&](std::int64_t wall) {
        return std::span<const std::uint8_t>(table.Slots[static_cast<std::size_t>(wall)].Base);
    };
    walls_.resize(static_cast<std::size_t>(count));
    for (std::int32_t wall = 0; wall < count; ++wall) {
        const auto bytes = bytesOf(wall);
        Ends& ends = walls_[static_cast<std::size_t>(wall)];
        ends.Start = {fields::ReadField(*f.x.info, bytes), fields::ReadField(*f.y.info, bytes)};
        const std::int64_t next = fields::ReadField(*f.point2.info, bytes);
        // The range check comes before point2 is used as an index; when it fails, Next stays (0,
        // 0), so HasNext must be tested before Next is read.
        ends.HasNext = next >= 0 && next < count;
        if (ends.HasNext) {
            const auto nextBytes = bytesOf(next);
            ends.Next = {fields::ReadField(*f.x.info, nextBytes),
                         fields::ReadField(*f.y.info, nextBytes)};
        }
    }
}

bool MayBeOneWall(const WallPoints& inA, std::int32_t a, const WallPoints& inB, std::int32_t b) {
    // An index outside the stored walls throws std::out_of_range here.
    const WallPoints::Ends& before = inA.Of(a);
    const WallPoints::Ends& after = inB.Of(b);
    const Point moved = Minus(after.Start, before.Start);
    if (moved == Point{}) {
        return true;
    }
    if (!before.HasNext || !after.HasNext) {
        return true;  // no loop to tell by: its content alone decides
    }
    if (Minus(after.Next, before.Next) == moved) {
        return true;
    }
    // With Next fixed at (100, 0), a start dragged from (0, 0) to (0, 50) gives 2500 against
    // min(10000, 12500) and passes; one moved to (0, 300) gives 90000 against min(10000, 100000)
    // and fails. Taking the longer wall would let that jump justify itself.
    const double shorter = std::min(SquaredLength(Minus(before.Next, before.Start)),
                                    SquaredLength(Minus(after.Next, after.Start)));
    return SquaredLength(moved) <= shorter;
}

}  // namespace tessary::match
