// What a legend says, the same in the SVG and in both windows' map views: the roles a scene
// shows in the style table's order, and the records it could not draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scene/legend.h"

namespace tessary::scene {
namespace {

// The default side suits a picture of one map; a changes picture has to name A or B.
RecordRef Ref(ObjectKind kind, std::int32_t index, MapSide side = MapSide::Only) {
    return {kind, index, side};
}

// The legend tests look at roles and records and not at shapes, so each helper here gives its
// primitives the same small fixed geometry.
Polygon SectorIn(Role role, const RecordRef& record) {
    return {.rings = {{{0, 0}, {64, 0}, {64, 64}}}, .drawn = {role, record, {}}};
}
Segment WallIn(Role role, const RecordRef& record) {
    return {.from = {0, 0}, .to = {64, 0}, .drawn = {role, record, {}}};
}
SpriteMark SpriteIn(Role role, const RecordRef& record) {
    return {.centre = {8, 8}, .angle = 0, .drawn = {role, record, {}}};
}

// Index() comes last, when the lists and the selection are all in place, so that it works on the
// finished scene.
Scene SceneOf(std::vector<Polygon> sectors, std::vector<Segment> walls,
              std::vector<SpriteMark> sprites, std::optional<RecordRef> selected = {}) {
    Scene scene;
    scene.sectors = std::move(sectors);
    scene.walls = std::move(walls);
    scene.sprites = std::move(sprites);
    scene.selected = selected;
    scene.Index();
    return scene;
}

TEST(Legend, ListsTheRolesShownInTheStyleTablesOrder) {
    struct Case {
        const char* what;
        Scene scene;
        std::vector<Role> roles;
    };
    // The changes picture lists deleted, inserted, unchanged in its scene, while the legend is
    // expected to give unchanged, inserted, deleted: the scene's order has no influence. With the
    // only sprite selected, Sprite drops out and Selected stands at the end.
    Case cases[] = {
        {"an empty picture", SceneOf({}, {}, {}), {}},
        // Portals come first in the scene; the table puts one-sided walls first.
        {"a map's own picture",
         SceneOf({SectorIn(Role::SectorFill, Ref(Sector, 0))},
                 {WallIn(Role::PortalWall, Ref(Wall, 1)), WallIn(Role::OneSidedWall, Ref(Wall, 0))},
                 {SpriteIn(Role::Sprite, Ref(Sprite, 0))}),
         {Role::OneSidedWall, Role::PortalWall, Role::SectorFill, Role::Sprite}},
        // The only sprite is the selected record: its own role is shown nowhere.
        {"the selected record",
         SceneOf({SectorIn(Role::SectorFill, Ref(Sector, 0))}, {},
                 {SpriteIn(Role::Sprite, Ref(Sprite, 0))}, Ref(Sprite, 0)),
         {Role::SectorFill, Role::Selected}},
        {"a changes picture",
         SceneOf({},
                 {WallIn(Role::Deleted, Ref(Wall, 3, MapSide::A)),
                  WallIn(Role::Inserted, Ref(Wall, 4, MapSide::B)),
                  WallIn(Role::Unchanged, Ref(Wall, 0, MapSide::B))},
                 {}),
         {Role::Unchanged, Role::Inserted, Role::Deleted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LegendRoles(c.scene), c.roles);
    }
}

// Checks three texts made from the same skipped records. The counts and the names cover one side;
// the note covers both sides of a changes picture, so it takes no side.
TEST(Legend, NamesTheRecordsNotDrawnInTheOrderMet) {
    struct Case {
        const char* what;
        std::vector<RecordRef> skipped;
        MapSide side;
        std::string counts;
        std::string names;
        std::string note;  // what the status line adds, for every side
    };
    // Two more walls than the ten that are named, which makes the list end in "and 2 more" while
    // the counts still give the full 12.
    std::vector<RecordRef> twelveWalls;
    for (std::int32_t wall = 0; wall < 12; ++wall) {
        twelveWalls.push_back(Ref(Wall, 100 + wall));
    }
    const std::string firstTen =
        "not drawn: wall 100, wall 101, wall 102, wall 103, wall 104, "
        "wall 105, wall 106, wall 107, wall 108, wall 109";
    // Counts are grouped by kind with sectors first, whereas names keep the order of skipping:
    // wall 12 then sector 3 gives "1 sector, 1 wall" but "wall 12, sector 3". The note puts A
    // before B even when B's sector was skipped first, and joins the two lists with a semicolon.
    // Nothing skipped gives empty texts rather than a count of zero, and the letter of the side
    // appears only for A and B.
    const Case cases[] = {
        {"everything drawn", {}, MapSide::Only, "", "", ""},
        {"a broken wall and the sector whose loop it breaks",
         {Ref(Wall, 12), Ref(Sector, 3)},
         MapSide::Only,
         "not drawn 1 sector, 1 wall",
         "not drawn: wall 12, sector 3",
         "not drawn: wall 12, sector 3"},
        {"more than ten", twelveWalls, MapSide::Only, "not drawn 12 walls",
         firstTen + " and 2 more", firstTen + " and 2 more"},
        {"each map of a changes picture, A's asked",
         {Ref(Sector, 2, MapSide::B), Ref(Wall, 3, MapSide::A), Ref(Wall, 4, MapSide::A)},
         MapSide::A,
         "not drawn (A) 2 walls",
         "not drawn: wall A 3, wall A 4",
         "not drawn: wall A 3, wall A 4; not drawn: sector B 2"},
        {"each map of a changes picture, B's asked",
         {Ref(Sector, 2, MapSide::B), Ref(Wall, 3, MapSide::A)},
         MapSide::B,
         "not drawn (B) 1 sector",
         "not drawn: sector B 2",
         "not drawn: wall A 3; not drawn: sector B 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, since skipped records add up within one. The order of the
        // Skip calls is the order that the names are expected in.
        Scene scene;
        for (const RecordRef& record : c.skipped) {
            scene.Skip(record);
        }
        EXPECT_EQ(NotDrawnCounts(scene, c.side), c.counts);
        EXPECT_EQ(NotDrawnNames(scene, c.side), c.names);
        EXPECT_EQ(NotDrawnNote(scene), c.note);
    }
}

}  // namespace
}  // namespace tessary::scene
