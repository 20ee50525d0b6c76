// The order and sizes in which a window's map view paints a scene, the same in both windows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scene/view_paint.h"

namespace tessary::scene {
namespace {

// Writes down each primitive it is handed: its kind, the index of the record it draws, its role.
class RecordingPainter : public ViewPainter {
  public:
    void PaintSector(const Polygon& polygon, Role role) override { Note("sector", polygon, role); }
    void PaintWall(const Segment& segment, Role role) override { Note("wall", segment, role); }
    void PaintSprite(const SpriteMark& mark, Role role) override { Note("sprite", mark, role); }

    // Grows by one entry a call, in call order, so comparing it whole checks the order, the number
    // of calls and the repeated selection at once.
    std::vector<std::string> painted;

  private:
    template <typename Primitive>
    void Note(const std::string& kind, const Primitive& primitive, Role role) {
        // The suffix comes from the role passed in, not from the primitive's own drawn role, which
        // stays unchanged when a record is selected. Other roles leave no mark in the text.
        painted.push_back(kind + " " + std::to_string(primitive.drawn.record.index) +
                          (role == Role::Selected ? " selected" : ""));
    }
};

RecordRef Only(ObjectKind kind, std::int32_t index) {
    return {kind, index, MapSide::Only};
}

// Two of each kind, drawn in the scene's order 1, 0 so that the order followed is the scene's
// rather than the records'.
Scene TwoOfEach() {
    Scene scene;
    // All primitives of a kind share the same simple geometry, since the painter notes only the
    // index and the role.
    for (std::int32_t index : {1, 0}) {
        scene.sectors.push_back({.rings = {{{0, 0}, {64, 0}, {64, 64}}},
                                 .drawn = {Role::SectorFill, Only(Sector, index), {}}});
        scene.walls.push_back(
            {.from = {0, 0}, .to = {64, 0}, .drawn = {Role::OneSidedWall, Only(Wall, index), {}}});
        scene.sprites.push_back(
            {.centre = {8, 8}, .angle = 0, .drawn = {Role::Sprite, Only(Sprite, index), {}}});
    }
    // Comes after the last push_back, so that it sees all six primitives.
    scene.Index();
    return scene;
}

// A selected record is painted twice: in its usual turn and again at the end, where nothing can
// cover it. Selecting sector 0 thus gives seven calls instead of six, the last one above the walls
// and sprites that would otherwise lie over its outline.
TEST(ViewPaint, SectorsWallsSpritesThenTheSelectedRecordAgain) {
    struct Case {
        const char* what;
        std::optional<RecordRef> selected;
        std::vector<std::string> painted;
    };
    // Also expected when the selection names wall 5, which the scene does not hold: such a
    // selection must add no call and change no role.
    const std::vector<std::string> plain = {"sector 1", "sector 0", "wall 1",
                                            "wall 0",   "sprite 1", "sprite 0"};
    const Case cases[] = {
        {"nothing selected", std::nullopt, plain},
        {"a wall",
         Only(Wall, 1),
         {"sector 1", "sector 0", "wall 1 selected", "wall 0", "sprite 1", "sprite 0",
          "wall 1 selected"}},
        {"a sector",
         Only(Sector, 0),
         {"sector 1", "sector 0 selected", "wall 1", "wall 0", "sprite 1", "sprite 0",
          "sector 0 selected"}},
        {"a sprite",
         Only(Sprite, 1),
         {"sector 1", "sector 0", "wall 1", "wall 0", "sprite 1 selected", "sprite 0",
          "sprite 1 selected"}},
        {"a record not drawn", Only(Wall, 5), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene and painter for each case keep the selection and the noted calls from
        // carrying over.
        Scene scene = TwoOfEach();
        scene.selected = c.selected;
        RecordingPainter painter;
        PaintInViewOrder(scene, painter);
        EXPECT_EQ(painter.painted, c.painted);
    }
}

TEST(ViewPaint, TheSelectedRecordIsDrawnLargerAndOutlined) {
    struct Case {
        Role role;
        double lineWidth, markRadius, facing;
        bool outlined;
    };
    // Selection triples the line width and doubles both the mark's radius and its facing line. The
    // other roles listed share the plain sizes, so colour alone has to tell them apart.
    const Case cases[] = {
        {Role::Selected, 3.0, 8.0, 16.0, true},   {Role::Sprite, 1.0, 4.0, 8.0, false},
        {Role::SectorFill, 1.0, 4.0, 8.0, false}, {Role::PortalWall, 1.0, 4.0, 8.0, false},
        {Role::Changed, 1.0, 4.0, 8.0, false},    {Role::Deleted, 1.0, 4.0, 8.0, false},
    };
    for (const Case& c : cases) {
        // The role is traced as its number, which tells which row failed.
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(ViewLineWidth(c.role), c.lineWidth);
        EXPECT_EQ(ViewMarkOf(c.role).radius, c.markRadius);
        EXPECT_EQ(ViewMarkOf(c.role).facing, c.facing);
        EXPECT_EQ(ViewOutlinesSector(c.role), c.outlined);
    }
}

// All sizes scale with the line height: half of it for margins and gaps, two thirds for swatches.
// For 18 pixels and a text width of 40, the margin is 9 and the swatch 12, so the backdrop is 9 +
// 12 + 9 + 40 + 9 = 79 wide and 9 + 18 + 9 = 36 high. The swatch sits (18 - 12) / 2 = 3 below the
// top of its line, at y = 21, and the text starts at 18 + 12 + 9 = 39.
TEST(ViewPaint, TheLegendStandsInTheTopLeftCornerALineARole) {
    struct Case {
        const char* what;
        std::vector<Role> roles;
        double lineHeight, textWidth;
        ViewLegend legend;
    };
    // A line of 12 pixels: margins of 6, swatches of 8 centred on their lines, names after a
    // gap of 6; the backdrop reaches a margin past the widest name and the last line.
    const Case cases[] = {
        {"no roles", {}, 12.0, 0.0, {}},
        {"two roles",
         {Role::OneSidedWall, Role::Sprite},
         12.0,
         100.0,
         {.backdrop = {6, 6, 126, 36},
          .lines = {{Role::OneSidedWall, {12, 14, 8, 8}, {26, 12, 100, 12}},
                    {Role::Sprite, {12, 26, 8, 8}, {26, 24, 100, 12}}}}},
        {"a line of 18 pixels",
         {Role::Deleted},
         18.0,
         40.0,
         {.backdrop = {9, 9, 79, 36},
          .lines = {{Role::Deleted, {18, 21, 12, 12}, {39, 18, 40, 18}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text width is given by the caller, so the expected numbers depend on no real font.
        const ViewLegend legend = ViewLegendOf(c.roles, c.lineHeight, c.textWidth);
        EXPECT_EQ(legend.backdrop, c.legend.backdrop);
        // The loop below indexes both lists by the same line number, so unequal lengths must end
        // the test first.
        ASSERT_EQ(legend.lines.size(), c.legend.lines.size());
        for (std::size_t line = 0; line < legend.lines.size(); ++line) {
            EXPECT_EQ(legend.lines[line].role, c.legend.lines[line].role) << line;
            EXPECT_EQ(legend.lines[line].swatch, c.legend.lines[line].swatch) << line;
            EXPECT_EQ(legend.lines[line].text, c.legend.lines[line].text) << line;
        }
    }
}

}  // namespace
}  // namespace tessary::scene
