/*
 * Turns the field columns of a map into a scene's polygons, segments and marks. Each pass asks the
 * caller's choice for a role before it acts on bad geometry: a record without a role vanishes
 * silently, one with a role but unusable geometry goes to Scene::Skip, and the rest are appended.
 * AddMapRecords may run several times on one scene, as each run only appends. FinishScene must
 * follow the last run, because it reorders the primitives and then indexes their final positions.
 */
#include "scene/map_records.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "fields/game_values.h"
#include "fields/record_fields.h"
#include "scene/scene_style.h"

namespace tessary::scene {

namespace {

using fields::Column;
using fields::MapFields;

// Beyond the edge no editor lets anything stand; within it, every sum and product of the
// picture's arithmetic fits its type.
bool WithinEdge(std::int64_t x, std::int64_t y) {
    // A coordinate exactly on the edge passes. The test is made on 64-bit values, before they are
    // narrowed to a Point.
    return std::abs(x) <= fields::kMapEdge && std::abs(y) <= fields::kMapEdge;
}

// Refers to the map's columns without copying them, so it must not outlive them. PointOf and
// PlaceWithinEdge do not check their index: a wall number read from a record has to pass Holds
// first.
struct WallColumns {
    const Column& x;
    const Column& y;
    const Column& point2;
    const Column& nextwall;
    std::int32_t count;

    [[nodiscard]] bool Holds(std::int64_t wall) const { return wall >= 0 && wall < count; }
    [[nodiscard]] Point PointOf(std::int64_t wall) const {
        return {static_cast<std::int32_t>(x[wall]), static_cast<std::int32_t>(y[wall])};
    }
    [[nodiscard]] bool PlaceWithinEdge(std::int64_t wall) const {
        return WithinEdge(x[wall], y[wall]);
    }
    // A wall is drawn when both its ends are places of the map.
    [[nodiscard]] bool Drawable(std::int32_t wall) const {
        const std::int64_t next = point2[wall];
        // Holds has to come first, since next is raw map data and the last test uses it as an
        // index.
        return Holds(next) && PlaceWithinEdge(wall) && PlaceWithinEdge(next);
    }
    // The other side of a portal that points back, as editors make every portal.
    [[nodiscard]] std::optional<std::int32_t> MutualPartner(std::int32_t wall) const {
        const std::int64_t other = nextwall[wall];
        // Both walls must name each other, or one could be left out in favour of a line that does
        // not stand for it. If wall 4 names 9 and 9 names 4, they are partners; if 9 names 12
        // instead, wall 4 has none. A wall that names itself has none either.
        if (!Holds(other) || other == wall || nextwall[other] != wall) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(other);
    }
};

void AddWalls(Scene& scene, const WallColumns& walls, MapSide side, const RoleChoice& choose) {
    // Worked out for all walls beforehand, because a wall needs the verdict on its partner even
    // when the partner has the higher index and its turn is still to come.
    std::vector<std::uint8_t> drawable(static_cast<std::size_t>(walls.count));
    for (std::int32_t wall = 0; wall < walls.count; ++wall) {
        drawable[static_cast<std::size_t>(wall)] = walls.Drawable(wall) ? 1 : 0;
    }
    for (std::int32_t wall = 0; wall < walls.count; ++wall) {
        const RecordRef record{Wall, wall, side};
        const std::optional<std::int32_t> partner = walls.MutualPartner(wall);
        // A partner that cannot be drawn is not claimed by this line. If walls 4 and 9 are
        // partners and only 9 is undrawable, wall 4 is drawn with no partner, and wall 9 reaches
        // the skip below on its own turn.
        const bool partnerDrawn =
            partner.has_value() && drawable[static_cast<std::size_t>(*partner)] != 0;
        // A portal's two walls lie on one line, drawn once, by the lower wall.
        if (partnerDrawn && *partner < wall && drawable[static_cast<std::size_t>(wall)] != 0) {
            continue;
        }
        const RecordRef other = partnerDrawn ? RecordRef{Wall, *partner, side} : RecordRef{};
        // Any nextwall within the map makes a portal here, mutual or not. A wall whose neighbour
        // does not point back thus gets the portal role but draws a line of its own.
        const bool portal = walls.Holds(walls.nextwall[wall]);
        const std::optional<Role> role =
            choose(record, other, portal ? Role::PortalWall : Role::OneSidedWall);
        // Tested before drawable, so that a wall the caller leaves out is not counted as skipped.
        if (!role.has_value()) {
            continue;
        }
        if (drawable[static_cast<std::size_t>(wall)] == 0) {
            scene.Skip(record);
            continue;
        }
        scene.walls.push_back(
            {walls.PointOf(wall), walls.PointOf(walls.point2[wall]), {*role, record, other}});
    }
}

// A sector's wall loops as rings, or nothing when its walls lie outside the map's, leave the
// edge, or a loop never comes back to its first wall. seen is a scratch area of one entry per
// wall, zero outside the call.
std::optional<std::vector<std::vector<Point>>> SectorRings(const MapFields& map,
                                                           const WallColumns& walls,
                                                           std::int32_t sector,
                                                           std::vector<std::uint8_t>& seen) {
    const std::int64_t first = map.Value(fields::Sectors().wallptr, sector);
    const std::int64_t count = map.Value(fields::Sectors().wallnum, sector);
    // Bounds every index used below, into seen as well as the columns. With 10 walls, first 8 and
    // count 3 are refused, since 11 exceeds 10; a sector without walls is refused too.
    if (first < 0 || count <= 0 || first + count > walls.count) {
        return std::nullopt;
    }
    const auto inSector = [&](std::int64_t wall) { return wall >= first && wall < first + count; };
    std::vector<std::vector<Point>> rings;
    bool closed = true;
    for (std::int64_t start = first; start < first + count && closed; ++start) {
        // A wall already seen belongs to an earlier ring. With first 0 and point2 values 1, 2, 0,
        // 4, 5, 3, the walk from 0 takes walls 0 to 2, starts 1 and 2 are passed over, and 3 opens
        // the second ring.
        if (seen[static_cast<std::size_t>(start)] != 0) {
            continue;
        }
        std::vector<Point>& ring = rings.emplace_back();
        std::int64_t wall = start;
        while (true) {
            seen[static_cast<std::size_t>(wall)] = 1;
            if (!walls.PlaceWithinEdge(wall)) {
                closed = false;
                break;
            }
            ring.push_back(walls.PointOf(wall));
            const std::int64_t next = walls.point2[wall];
            // Must precede the seen test below: start is already marked, so a proper closing would
            // otherwise be taken for a broken loop.
            if (next == start) {
                break;
            }
            // A seen wall other than start lies on an earlier ring or in the middle of this one,
            // so the walk could circle without reaching start. Refusing it also limits the walk to
            // the sector's wall count.
            if (!inSector(next) || seen[static_cast<std::size_t>(next)] != 0) {
                closed = false;
                break;
            }
            wall = next;
        }
    }
    // Runs for broken loops too, so the next sector finds seen all zero even if its wall range
    // overlaps this one. Clearing the sector's own range is enough, as the walk never leaves it.
    std::fill(seen.begin() + first, seen.begin() + first + count, std::uint8_t{0});
    if (!closed) {
        return std::nullopt;
    }
    return rings;
}

void AddSectors(Scene& scene, const MapFields& map, const WallColumns& walls, MapSide side,
                const RoleChoice& choose) {
    // Shared by all sectors, which saves allocating and clearing an entry per wall for each of
    // them.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(walls.count), 0);
    for (std::int32_t sector = 0; sector < map.Count(Sector); ++sector) {
        const RecordRef record{Sector, sector, side};
        const std::optional<Role> role = choose(record, RecordRef{}, Role::SectorFill);
        if (!role.has_value()) {
            continue;
        }
        std::optional<std::vector<std::vector<Point>>> rings =
            SectorRings(map, walls, sector, seen);
        if (!rings.has_value()) {
            scene.Skip(record);
            continue;
        }
        scene.sectors.push_back({std::move(*rings), {*role, record, RecordRef{}}});
    }
}

void AddSprites(Scene& scene, const MapFields& map, MapSide side, const RoleChoice& choose) {
    // Looked up by name on the first call only and kept for later maps.
    static const fields::Field kAngle = fields::FieldOf(Sprite, RecordArea::Base, "ang");
    const Column& x = map.Values(fields::Sprites().x);
    const Column& y = map.Values(fields::Sprites().y);
    const Column& angle = map.Values(kAngle);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const RecordRef record{Sprite, sprite, side};
        const std::optional<Role> role = choose(record, RecordRef{}, Role::Sprite);
        if (!role.has_value()) {
            continue;
        }
        if (!WithinEdge(x[sprite], y[sprite])) {
            scene.Skip(record);
            continue;
        }
        // The game turns by the low 11 bits alone.
        scene.sprites.push_back(
            {{static_cast<std::int32_t>(x[sprite]), static_cast<std::int32_t>(y[sprite])},
             static_cast<std::int32_t>(angle[sprite] & 2047),
             {*role, record, RecordRef{}}});
    }
}

// A stable counting sort: a kind's primitives are many and its layers few.
template <class Primitive>
void SortByLayer(std::vector<Primitive>& primitives) {
    // The count of layer n goes into slot n + 1, so that after summing, slot n holds the first
    // place of layer n. Layers 2, 0, 2, 1 give counts 0, 1, 1, 2 and then starts 0, 1, 2, 4: layer
    // 0 goes to place 0, layer 1 to place 1, layer 2 to places 2 and 3.
    std::array<std::size_t, kLayerCount + 1> starts{};
    std::int32_t previous = 0;
    bool sorted = true;
    for (const Primitive& primitive : primitives) {
        const std::int32_t layer = StyleOf(primitive.drawn.role).layer;
        sorted = sorted && layer >= previous;
        previous = layer;
        ++starts.at(static_cast<std::size_t>(layer) + 1);
    }
    // Primitives already in layer order need no second vector.
    if (sorted) {
        return;
    }
    for (std::size_t layer = 1; layer < starts.size(); ++layer) {
        starts.at(layer) += starts.at(layer - 1);
    }
    std::vector<Primitive> layered(primitives.size());
    for (Primitive& primitive : primitives) {
        const auto layer = static_cast<std::size_t>(StyleOf(primitive.drawn.role).layer);
        // Advancing the start after each move keeps primitives of one layer in the order they were
        // appended.
        layered[starts.at(layer)++] = std::move(primitive);
    }
    primitives = std::move(layered);
}

}  // namespace

void AddMapRecords(Scene& scene, const MapFields& map, MapSide side, const RoleChoice& choose) {
    const WallColumns walls{map.Values(fields::Walls().x), map.Values(fields::Walls().y),
                            map.Values(fields::Walls().point2),
                            map.Values(fields::Walls().nextwall), map.Count(Wall)};
    AddSectors(scene, map, walls, side, choose);
    AddWalls(scene, walls, side, choose);
    AddSprites(scene, map, side, choose);
}

void FinishScene(Scene& scene) {
    // Sorting has to come before Index, which records positions in these vectors; a later sort
    // would leave the lookup pointing at other primitives.
    SortByLayer(scene.sectors);
    SortByLayer(scene.walls);
    SortByLayer(scene.sprites);
    scene.Index();
}

}  // namespace tessary::scene
