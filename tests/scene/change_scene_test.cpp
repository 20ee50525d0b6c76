/*
 * Draws the changes between two maps, A and B, as one scene and checks the side and role in which
 * records appear. ChangeScene decodes two recipes, diffs the maps and builds the scene; RoleIn
 * then looks a record up by kind, index and side. Unchanged, changed and inserted records are
 * expected from B and deleted ones from A. The side therefore matters in each lookup, as the same
 * index can mean different records in the two maps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "diff/matched_diff.h"
#include "grid_level.h"
#include "map_editor.h"
#include "room_maps.h"
#include "scene/map_scene.h"

namespace {

using tessary::scene::MapSide;
using tessary::scene::Point;
using tessary::scene::RecordRef;
using tessary::scene::Role;
using tessary::scene::Scene;
using testmap::kSector;
using testmap::kSprite;
using testmap::MapRecipe;

// The maps and the diff are locals that end with this call, and the tests read the scene
// afterwards, so the scene may not point into them. The diff and the scene must be given the same
// two maps in the same order.
Scene ChangeScene(const MapRecipe& a, const MapRecipe& b) {
    const testmap::DecodedMap mapA = testmap::DecodeRecipe(a);
    const testmap::DecodedMap mapB = testmap::DecodeRecipe(b);
    const tessary::diff::MatchedMapDiff diff = tessary::diff::DiffMatched(
        *mapA.map, *mapB.map,
        tessary::match::CatalogueReadings(tessary::fields::ComparedFields::KeptOnLoad));
    return tessary::scene::BuildChangeScene(*mapA.map, *mapB.map, diff);
}

// The role record is drawn in, or nothing when it is not drawn.
template <class Primitive>
std::optional<Role> RoleIn(const Scene& scene, const std::vector<Primitive>& primitives,
                           const RecordRef& record) {
    // The result is an index into one of the scene's lists, so the list passed in must be the one
    // for the record's kind; otherwise the role of an unrelated primitive comes back, or at()
    // throws.
    const std::optional<std::int32_t> at = scene.PrimitiveOf(record);
    if (!at.has_value()) {
        return std::nullopt;
    }
    return primitives.at(static_cast<std::size_t>(*at)).drawn.role;
}

MapRecipe FourRooms() {
    return testmap::GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
}

// Wall 0 split at (512, 0) inserts wall 1 and moves every later wall up by one; sprite 2
// deleted moves sprite 3 down; sector 3's ceiling raised.
TEST(SceneChanges, EachRecordInTheRoleOfItsChange) {
    // B starts as a copy of A, so the three edits below are the only differences for the diff to
    // find.
    const MapRecipe a = FourRooms();
    MapRecipe b = a;
    testmap::SplitWall(b, 0, 512, 0);
    testmap::EraseRecord(b, kSprite, 2);
    testmap::Set(b, kSector, 3, "ceilingz", 1234);
    const Scene scene = ChangeScene(a, b);

    const auto wallRole = [&](MapSide side, std::int32_t wall) {
        return RoleIn(scene, scene.walls, {tessary::Wall, wall, side});
    };
    EXPECT_EQ(wallRole(MapSide::B, 1), Role::Inserted);
    // The inserted wall takes the second half of the old wall 0: from the split point at 512 to
    // the old end at 1024.
    const auto& inserted = scene.walls.at(
        static_cast<std::size_t>(scene.PrimitiveOf({tessary::Wall, 1, MapSide::B}).value()));
    EXPECT_EQ(inserted.from, (Point{512, 0}));
    EXPECT_EQ(inserted.to, (Point{1024, 0}));
    // Wall 0 now ends at the new point.
    EXPECT_EQ(wallRole(MapSide::B, 0), Role::Changed);
    // Four rooms of four walls make 16, and the split makes 17. Walls 2 to 16 of B are therefore
    // walls 1 to 15 of A under new numbers.
    for (std::int32_t wall = 2; wall < 17; ++wall) {
        SCOPED_TRACE(wall);
        EXPECT_EQ(wallRole(MapSide::B, wall), Role::Unchanged) << "moved is unchanged";
    }
    const auto sectorRole = [&](std::int32_t sector) {
        return RoleIn(scene, scene.sectors, {tessary::Sector, sector, MapSide::B});
    };
    EXPECT_EQ(sectorRole(0), Role::Changed);  // one wall more
    EXPECT_EQ(sectorRole(1), Role::Unchanged);
    EXPECT_EQ(sectorRole(2), Role::Unchanged);
    EXPECT_EQ(sectorRole(3), Role::Changed);
    // B keeps three sprites, and its sprite 2 is A's sprite 3, which must be matched as moved
    // rather than compared with A's own sprite 2.
    for (std::int32_t sprite = 0; sprite < 3; ++sprite) {
        EXPECT_EQ(RoleIn(scene, scene.sprites, {tessary::Sprite, sprite, MapSide::B}),
                  Role::Unchanged);
    }
    // Of A, only what was deleted: sprite 2, where it stood.
    EXPECT_EQ(RoleIn(scene, scene.sprites, {tessary::Sprite, 2, MapSide::A}), Role::Deleted);
    // Counting over all three lists shows that the deleted sprite is the sole primitive taken from
    // A, which the lookups by record alone could not.
    std::int32_t fromA = 0;
    for (const auto& mark : scene.sprites) {
        fromA += mark.drawn.record.side == MapSide::A ? 1 : 0;
    }
    for (const auto& line : scene.walls) {
        fromA += line.drawn.record.side == MapSide::A ? 1 : 0;
    }
    for (const auto& polygon : scene.sectors) {
        fromA += polygon.drawn.record.side == MapSide::A ? 1 : 0;
    }
    EXPECT_EQ(fromA, 1);
    EXPECT_EQ(scene.sprites.back().drawn.role, Role::Deleted) << "deleted is painted last";
}

// A deleted room's walls and sector are drawn from A, dashed red, with the portal that led
// into it.
TEST(SceneChanges, DeletedRoomIsDrawnFromA) {
    MapRecipe a = testmap::SquareRoom();
    const int room = testmap::AppendSector(a, testmap::RoomSector(),
                                           {{4096, 0}, {5120, 0}, {5120, 1024}, {4096, 1024}},
                                           testmap::RoomWall());
    const MapRecipe b = testmap::SquareRoom();
    const Scene scene = ChangeScene(a, b);
    EXPECT_EQ(RoleIn(scene, scene.sectors, {tessary::Sector, room, MapSide::A}), Role::Deleted);
    for (std::int32_t wall = 4; wall < 8; ++wall) {
        EXPECT_EQ(RoleIn(scene, scene.walls, {tessary::Wall, wall, MapSide::A}), Role::Deleted);
    }
    // These walls exist in both maps but are drawn once, from B, so asking for them on side A
    // finds nothing.
    for (std::int32_t wall = 0; wall < 4; ++wall) {
        EXPECT_EQ(RoleIn(scene, scene.walls, {tessary::Wall, wall, MapSide::A}), std::nullopt);
        EXPECT_EQ(RoleIn(scene, scene.walls, {tessary::Wall, wall, MapSide::B}), Role::Unchanged);
    }
    // The square room ends at x 2048, so 5120 can come only from the deleted room: the bounds take
    // in what is drawn from A.
    EXPECT_EQ(scene.bounds.maxX, 5120);
}

}  // namespace
