#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/object_kind.h"

// A map as a picture, described without any toolkit: what to draw, in which role and for which
// record. The window paints it and the SVG writer writes it, so both show the same.
namespace tessary::scene {

// What a primitive stands for, which alone chooses how it looks (scene_style.h).
enum class Role : std::uint8_t {
    OneSidedWall,
    PortalWall,
    SectorFill,
    Sprite,
    Selected,
    Unchanged,
    Changed,
    Inserted,
    Deleted,
};
inline constexpr std::size_t kRoleCount = 9;

// Which map a record is of: a map's own picture draws one map; a changes picture draws map B
// and what was deleted from map A.
enum class MapSide : std::uint8_t { Only, A, B };
inline constexpr std::size_t kSideCount = 3;

[[nodiscard]] constexpr std::size_t SideIndex(MapSide side) {
    return static_cast<std::size_t>(side);
}

struct RecordRef {
    ObjectKind kind = NoKind;
    std::int32_t index = -1;
    MapSide side = MapSide::Only;

    [[nodiscard]] bool Names() const { return kind != NoKind; }
    bool operator==(const RecordRef&) const = default;
};

// How a picture names a record: "wall 312", in a changes picture "wall B 312".
[[nodiscard]] std::string RecordName(const RecordRef& record);

// Build units, y pointing down, as the game's editors show a map.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// What every primitive carries: its role and the record it draws. A portal's line draws both
// of its walls; partner is the second one, or names nothing.
struct Drawn {
    Role role = Role::OneSidedWall;
    RecordRef record;
    RecordRef partner;
};

// A wall: from its point to its point2's point.
struct Segment {
    Point from;
    Point to;
    Drawn drawn;
};

// A sector: its wall loops as rings, filled by the even-odd rule so that inner loops are holes.
struct Polygon {
    std::vector<std::vector<Point>> rings;
    Drawn drawn;
};

// A sprite: a small circle at its place with a line in its facing.
struct SpriteMark {
    Point centre;
    std::int32_t angle = 0;  // 2048 per turn, 0 facing +x, 512 facing +y (down)
    Drawn drawn;
};

// The unit vector of a facing, in build units (y down).
struct Direction {
    double x = 1.0;
    double y = 0.0;
};
[[nodiscard]] Direction FacingOf(std::int32_t angle);

// The smallest rectangle holding every point drawn; empty for a scene of nothing.
struct Bounds {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    bool empty = true;

    void Add(Point point) {
        if (empty) {
            minX = maxX = point.x;
            minY = maxY = point.y;
            empty = false;
            return;
        }
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    [[nodiscard]] std::int64_t Width() const { return empty ? 0 : std::int64_t{maxX} - minX; }
    [[nodiscard]] std::int64_t Height() const { return empty ? 0 : std::int64_t{maxY} - minY; }
};

// One picture: the primitives of each kind of record in the order they are painted (sectors
// are polygons, walls segments, sprites marks), and for each record where it is drawn.
class Scene {
  public:
    std::vector<Polygon> sectors;
    std::vector<Segment> walls;
    std::vector<SpriteMark> sprites;
    Bounds bounds;
    // Records whose geometry cannot be drawn (a point2 out of range, a loop that never closes,
    // a coordinate beyond the map's edge), by side and kind.
    std::array<std::array<std::int32_t, kKindCount>, kSideCount> skipped{};
    // Those records themselves, in the order they were met, so that they can be named.
    std::vector<RecordRef> skippedRecords;
    // The record drawn in the selected role, wherever it stands.
    std::optional<RecordRef> selected;

    [[nodiscard]] std::int32_t Skipped(MapSide side, ObjectKind kind) const {
        return skipped.at(SideIndex(side)).at(KindIndex(kind));
    }
    // Counts record as not drawn.
    void Skip(const RecordRef& record) {
        ++skipped.at(SideIndex(record.side)).at(KindIndex(record.kind));
        skippedRecords.push_back(record);
    }
    // The primitive of record's kind drawing record (a portal's second wall is drawn by its
    // partner's line), or nothing when it is not drawn.
    [[nodiscard]] std::optional<std::int32_t> PrimitiveOf(const RecordRef& record) const;
    // The role a primitive is shown in: selected when it draws the selected record.
    [[nodiscard]] Role ShownRole(const Drawn& drawn) const;

    // Makes bounds and the record lookup follow the primitives; the builders call it last.
    void Index();

  private:
    // Per side and kind, each record's primitive or -1.
    std::array<std::array<std::vector<std::int32_t>, kKindCount>, kSideCount> lookup_;
};

}  // namespace tessary::scene
