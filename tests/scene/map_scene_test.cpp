/*
 * Builds scenes of single maps from small recipes and checks what each record becomes: sectors as
 * rings of points, walls as lines, sprites as marks with a facing. Primitives are looked up by
 * record and not by position, because the drawing order differs from the record order. Intact maps
 * fix the exact geometry and roles. Maps with one broken field go through a parameterised suite
 * that fixes how many records of each kind are skipped and that the others are still drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "grid_level.h"
#include "room_maps.h"
#include "scene/map_scene.h"
#include "scene/scene_style.h"

namespace {

using tessary::scene::MapSide;
using tessary::scene::Point;
using tessary::scene::RecordRef;
using tessary::scene::Role;
using tessary::scene::Scene;
using testmap::kSector;
using testmap::kSprite;
using testmap::kWall;
using testmap::MapRecipe;

// The decoded map ends with this call and the scene is used after it. Tests that also need the
// map's record counts decode the recipe themselves and keep the map.
Scene SceneOf(const MapRecipe& recipe) {
    const testmap::DecodedMap map = testmap::DecodeRecipe(recipe);
    return tessary::scene::BuildMapScene(*map.map);
}

RecordRef Record(tessary::ObjectKind kind, std::int32_t index) {
    return {kind, index, MapSide::Only};
}

// The reference points into the scene's wall list, so the scene must outlive it and must not be a
// temporary. A wall that was not drawn makes value() throw, which fails the test.
const tessary::scene::Segment& WallLine(const Scene& scene, std::int32_t wall) {
    return scene.walls.at(
        static_cast<std::size_t>(scene.PrimitiveOf(Record(tessary::Wall, wall)).value()));
}

TEST(SceneBuild, SquareRoomIsOneFilledRingAndFourWhiteWalls) {
    const Scene scene = SceneOf(testmap::SquareRoom());
    ASSERT_EQ(scene.sectors.size(), 1u);
    // The ring holds one point per wall in loop order, and the first point is not repeated at the
    // end.
    const std::vector<std::vector<Point>> rings = {{{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}}};
    EXPECT_EQ(scene.sectors[0].rings, rings);
    EXPECT_EQ(scene.sectors[0].drawn.role, Role::SectorFill);
    EXPECT_EQ(scene.sectors[0].drawn.record, Record(tessary::Sector, 0));
    ASSERT_EQ(scene.walls.size(), 4u);
    const std::vector<Point> corners = rings[0];
    for (std::int32_t wall = 0; wall < 4; ++wall) {
        SCOPED_TRACE(wall);
        const auto& line = WallLine(scene, wall);
        EXPECT_EQ(line.from, corners.at(static_cast<std::size_t>(wall)));
        // Each wall ends where the next one starts; the remainder takes wall 3 back to corner 0,
        // as (3 + 1) % 4 is 0.
        EXPECT_EQ(line.to, corners.at(static_cast<std::size_t>((wall + 1) % 4)));
        EXPECT_EQ(line.drawn.role, Role::OneSidedWall);
        EXPECT_FALSE(line.drawn.partner.Names());
    }
    EXPECT_TRUE(scene.sprites.empty());
    EXPECT_EQ(scene.bounds.minX, 0);
    EXPECT_EQ(scene.bounds.minY, 0);
    EXPECT_EQ(scene.bounds.maxX, 2048);
    EXPECT_EQ(scene.bounds.maxY, 2048);
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        EXPECT_EQ(scene.Skipped(MapSide::Only, kind), 0);
    }
}

TEST(SceneBuild, PillarIsASecondRingOfTheSameSector) {
    const Scene scene = SceneOf(testmap::RoomWithPillar());
    ASSERT_EQ(scene.sectors.size(), 1u);
    // The pillar's ring runs the other way round: the outer one leaves its first corner along x,
    // the inner one along y.
    const std::vector<std::vector<Point>> rings = {
        {{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}},
        {{768, 768}, {768, 1280}, {1280, 1280}, {1280, 768}}};
    EXPECT_EQ(scene.sectors[0].rings, rings);
    EXPECT_EQ(scene.walls.size(), 8u);
    // Wall 7 is the last of the pillar and returns to the pillar's first point, (768, 768), not to
    // the start of the room's ring.
    EXPECT_EQ(WallLine(scene, 7).from, (Point{1280, 768}));
    EXPECT_EQ(WallLine(scene, 7).to, (Point{768, 768}));
}

// Walls 1 and 7 of two rooms side by side are the two sides of their portal.
TEST(SceneBuild, PortalIsOneRedLineForBothWalls) {
    const Scene scene = SceneOf(
        testmap::GridLevel({.columns = 2, .rows = 1, .wallsPerSide = 1, .spritesPerSector = 0}));
    EXPECT_EQ(scene.sectors.size(), 2u);
    // Two rooms have eight walls, and the shared portal takes one line for two of them, leaving
    // seven.
    ASSERT_EQ(scene.walls.size(), 7u);
    const auto& portal = WallLine(scene, 1);
    // Compares addresses, not contents: looking up either wall must lead to the very same line,
    // not to two equal ones.
    EXPECT_EQ(&portal, &WallLine(scene, 7));
    EXPECT_EQ(portal.drawn.role, Role::PortalWall);
    // The line belongs to the lower numbered wall here and runs in that wall's direction, with the
    // other wall as its partner.
    EXPECT_EQ(portal.drawn.record, Record(tessary::Wall, 1));
    EXPECT_EQ(portal.drawn.partner, Record(tessary::Wall, 7));
    EXPECT_EQ(portal.from, (Point{1024, 0}));
    EXPECT_EQ(portal.to, (Point{1024, 1024}));
    int portals = 0;
    for (const auto& line : scene.walls) {
        portals += line.drawn.role == Role::PortalWall ? 1 : 0;
    }
    EXPECT_EQ(portals, 1);
    // Portals are painted over one-sided walls.
    EXPECT_EQ(scene.walls.back().drawn.role, Role::PortalWall);
}

// The x and y of a unit vector at 45 degrees, about 0.7071.
constexpr double kHalfRootTwo = std::numbers::sqrt2 / 2;

struct FacingCase {
    std::int32_t angle;
    double x;
    double y;
};

TEST(SceneBuild, SpriteFacesItsAngleWithYDown) {
    // A full turn is 2048, so 512 is a quarter turn, and with y pointing down it faces (0, 1). The
    // last two angles show the masking: 2560 keeps 512 in its low 11 bits, and -512 keeps 1536,
    // which faces (0, -1).
    const std::vector<FacingCase> cases = {{0, 1, 0},
                                           {512, 0, 1},
                                           {1024, -1, 0},
                                           {1536, 0, -1},
                                           {256, kHalfRootTwo, kHalfRootTwo},
                                           // The game reads the low 11 bits alone.
                                           {2048 + 512, 0, 1},
                                           {-512, 0, -1}};
    MapRecipe recipe = testmap::SquareRoom();
    // The square room starts without sprites, so the sprite added for a case has that case's
    // position as its index, which the lookup below relies on.
    for (const FacingCase& facing : cases) {
        testmap::AddSprite(recipe, 100, 200, facing.angle);
    }
    const Scene scene = SceneOf(recipe);
    ASSERT_EQ(scene.sprites.size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].angle);
        const auto& mark = scene.sprites.at(static_cast<std::size_t>(
            scene.PrimitiveOf(Record(tessary::Sprite, static_cast<std::int32_t>(at))).value()));
        EXPECT_EQ(mark.centre, (Point{100, 200}));
        EXPECT_EQ(mark.drawn.role, Role::Sprite);
        const tessary::scene::Direction direction = tessary::scene::FacingOf(mark.angle);
        // Compared with a tolerance because directions computed in floating point can miss an
        // exact 0 or 1 by a tiny amount.
        EXPECT_NEAR(direction.x, cases[at].x, 1e-9);
        EXPECT_NEAR(direction.y, cases[at].y, 1e-9);
    }
}

// A map whose geometry is broken somewhere: what is skipped, and every other record drawn.
struct BrokenCase {
    const char* name;
    // Applied to a fresh recipe of four rooms before it is decoded, so the cases cannot affect one
    // another.
    std::function<void(MapRecipe&)> edit;
    std::array<std::int32_t, 3> skipped;  // sectors, walls, sprites
};

// Lets googletest show a failing case by its name; the edit it carries is a function and has no
// readable form.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

class SceneSkips : public testing::TestWithParam<BrokenCase> {};

// Four rooms of the check tests' level: sector s has walls 4s to 4s+3, sprite s stands in it.
MapRecipe FourRooms() {
    return testmap::GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
}

// Beyond the expected counts, drawn plus skipped must equal the number of records, so that no
// record is lost without being counted. Both walls of a portal count as drawn, since either of
// them finds the shared line.
TEST_P(SceneSkips, CountsWhatCannotBeDrawnAndDrawsTheRest) {
    MapRecipe recipe = FourRooms();
    GetParam().edit(recipe);
    const testmap::DecodedMap map = testmap::DecodeRecipe(recipe);
    const Scene scene = tessary::scene::BuildMapScene(*map.map);
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        SCOPED_TRACE(std::string(tessary::KindName(kind)));
        const std::int32_t skipped = scene.Skipped(MapSide::Only, kind);
        EXPECT_EQ(skipped, GetParam().skipped.at(tessary::KindIndex(kind)));
        std::int32_t drawn = 0;
        const std::int32_t count = map.map->Records(kind).Count;
        for (std::int32_t index = 0; index < count; ++index) {
            drawn += scene.PrimitiveOf(Record(kind, index)).has_value() ? 1 : 0;
        }
        EXPECT_EQ(drawn + skipped, count);
    }
}

// A wall is skipped when it has no usable end, a sector when its loop cannot be followed, and the
// two are separate: sending wall 3 to wall 4 costs sector 0 but no wall, as wall 4 is a real
// point. Moving wall 2's point to x 600000 costs walls 1 and 2 and sector 0, while y -524288 still
// counts as inside. Sector 3 starts at wall 12, so 100 walls run past the 16 there are. The names
// become parts of test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SceneBuild, SceneSkips,
    testing::Values(BrokenCase{"unbroken", [](MapRecipe&) {}, {0, 0, 0}},
                    // Wall 0 ends nowhere, so sector 0's loop is broken too.
                    BrokenCase{"point2_out_of_range",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 0, "point2", 99); },
                               {1, 1, 0}},
                    BrokenCase{"point2_negative",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 0, "point2", -3); },
                               {1, 1, 0}},
                    // 0 -> 1 -> 2 -> 3 -> 1: every wall has an end, the loop never comes back.
                    BrokenCase{"loop_never_closes",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 3, "point2", 1); },
                               {1, 0, 0}},
                    // The loop leaves the sector's walls for sector 1's.
                    BrokenCase{"loop_leaves_its_sector",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 3, "point2", 4); },
                               {1, 0, 0}},
                    // Wall 2's point is also the end of wall 1.
                    BrokenCase{"point_beyond_the_edge",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 2, "x", 600000); },
                               {1, 2, 0}},
                    BrokenCase{"point_at_the_edge_is_drawn",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 2, "y", -524288); },
                               {0, 0, 0}},
                    BrokenCase{"wallptr_negative",
                               [](MapRecipe& r) { testmap::Set(r, kSector, 2, "wallptr", -5); },
                               {1, 0, 0}},
                    BrokenCase{"walls_past_the_last",
                               [](MapRecipe& r) { testmap::Set(r, kSector, 3, "wallnum", 100); },
                               {1, 0, 0}},
                    BrokenCase{"no_walls",
                               [](MapRecipe& r) { testmap::Set(r, kSector, 1, "wallnum", 0); },
                               {1, 0, 0}},
                    BrokenCase{"sprite_beyond_the_edge",
                               [](MapRecipe& r) { testmap::Set(r, kSprite, 3, "y", -2000000000); },
                               {0, 0, 1}},
                    // A nextwall beyond the walls is no portal to draw twice.
                    BrokenCase{"nextwall_out_of_range",
                               [](MapRecipe& r) { testmap::Set(r, kWall, 1, "nextwall", 30000); },
                               {0, 0, 0}}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// Every primitive names a record the map holds, in the role its geometry gives it.
TEST(SceneBuild, EveryPrimitiveNamesAHeldRecordOfItsKind) {
    MapRecipe recipe = FourRooms();
    // Wall 9 belongs to sector 2 and now ends at a wall of sector 0. The references are thus
    // checked on a map with a broken loop as well as intact rooms.
    testmap::Set(recipe, kWall, 9, "point2", 2);
    const testmap::DecodedMap map = testmap::DecodeRecipe(recipe);
    const Scene scene = tessary::scene::BuildMapScene(*map.map);
    // Tests the kind, the side and the index range, so a reference left over from a skipped record
    // or an unset one would not pass.
    const auto held = [&](const RecordRef& record, tessary::ObjectKind kind) {
        return record.kind == kind && record.side == MapSide::Only && record.index >= 0 &&
               record.index < map.map->Records(kind).Count;
    };
    for (const auto& polygon : scene.sectors) {
        EXPECT_TRUE(held(polygon.drawn.record, tessary::Sector));
    }
    for (const auto& line : scene.walls) {
        EXPECT_TRUE(held(line.drawn.record, tessary::Wall));
        // A wall that is no portal has no partner, so the partner is checked only where it names a
        // record.
        EXPECT_TRUE(!line.drawn.partner.Names() || held(line.drawn.partner, tessary::Wall));
    }
    for (const auto& mark : scene.sprites) {
        EXPECT_TRUE(held(mark.drawn.record, tessary::Sprite));
    }
    // The broken loop concerns walls and sectors alone, so all four sprites are still drawn.
    EXPECT_EQ(scene.sprites.size(), 4u);
}

}  // namespace
