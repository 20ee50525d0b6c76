/*
 * Checks how a place on the map resolves to a record. Each test builds a scene from an in-memory
 * map recipe, then either asks for the nearest record within 32 units or sets the selection and
 * looks at the roles shown. The picking cases fix a precedence: a sprite in reach beats a wall, a
 * wall beats the sector around the place, and a place with none of these gives no record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "grid_level.h"
#include "room_maps.h"
#include "scene/map_scene.h"
#include "scene/record_pick.h"

namespace {

using tessary::scene::MapSide;
using tessary::scene::Place;
using tessary::scene::RecordRef;
using tessary::scene::Scene;

Scene SceneOf(const testmap::MapRecipe& recipe) {
    // The decoded map is a local that ends with this function, so callers rely on the returned
    // scene not needing it.
    const testmap::DecodedMap map = testmap::DecodeRecipe(recipe);
    return tessary::scene::BuildMapScene(*map.map);
}

struct PickCase {
    const char* what;
    Place place;
    std::optional<RecordRef> picked;
};

void ExpectPicks(const Scene& scene, const std::vector<PickCase>& cases) {
    for (const PickCase& pick : cases) {
        SCOPED_TRACE(pick.what);
        EXPECT_EQ(tessary::scene::NearestRecord(scene, pick.place, 32.0), pick.picked);
    }
}

RecordRef Only(tessary::ObjectKind kind, std::int32_t index) {
    return {kind, index, MapSide::Only};
}

// Four rooms 1024 wide, sprite s in the middle of sector s; one more sprite, 4, stands 14 units
// from the portal between sectors 0 and 1 (walls 1 and 7).
TEST(ScenePick, SpriteThenWallThenSector) {
    testmap::MapRecipe recipe =
        testmap::GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
    // Added after the grid's own sprites 0 to 3, hence index 4. The place (1020, 300) is 10 units
    // from it but only 4 from the portal at x = 1024, and the sprite still wins.
    testmap::AddSprite(recipe, 1010, 300, 0);
    const Scene scene = SceneOf(recipe);
    ExpectPicks(scene, {
                           {"a sprite's centre", {520, 515}, Only(tessary::Sprite, 0)},
                           {"a sprite before a nearer wall", {1020, 300}, Only(tessary::Sprite, 4)},
                           {"a portal picks its lower wall", {1030, 700}, Only(tessary::Wall, 1)},
                           {"a one-sided wall", {300, 5}, Only(tessary::Wall, 0)},
                           {"the nearer of two walls", {10, 20}, Only(tessary::Wall, 3)},
                           {"inside a sector", {300, 300}, Only(tessary::Sector, 0)},
                           {"inside another", {1500, 1600}, Only(tessary::Sector, 3)},
                           {"outside every sector", {-500, -500}, std::nullopt},
                           {"just beyond the radius", {-33, 300}, std::nullopt},
                       });
}

TEST(ScenePick, InsideAPillarIsNoSector) {
    const Scene scene = SceneOf(testmap::RoomWithPillar());
    ExpectPicks(scene, {
                           {"inside the pillar", {1024, 1024}, std::nullopt},
                           {"beside it", {400, 1024}, Only(tessary::Sector, 0)},
                           {"on its wall", {1024, 770}, Only(tessary::Wall, 7)},
                       });
}

TEST(ScenePick, SelectedRecordShowsInTheSelectedRoleOnBothSidesOfAPortal) {
    Scene scene = SceneOf(
        testmap::GridLevel({.columns = 2, .rows = 1, .wallsPerSide = 1, .spritesPerSector = 0}));
    // Wall 7 is looked up although the line also stands for wall 1. A missing primitive makes
    // value() throw, and a bad position makes at() throw, so either one fails the test.
    const auto& portal =
        scene.walls.at(static_cast<std::size_t>(scene.PrimitiveOf(Only(tessary::Wall, 7)).value()));
    EXPECT_EQ(scene.ShownRole(portal.drawn), tessary::scene::Role::PortalWall);
    scene.selected = Only(tessary::Wall, 7);
    EXPECT_EQ(scene.ShownRole(portal.drawn), tessary::scene::Role::Selected);
    int selected = 0;
    for (const auto& line : scene.walls) {
        selected += scene.ShownRole(line.drawn) == tessary::scene::Role::Selected ? 1 : 0;
    }
    // The portal's two walls share one line, so selecting either side must highlight one line, not
    // two.
    EXPECT_EQ(selected, 1);
}

}  // namespace
