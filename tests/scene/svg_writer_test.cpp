/*
 * Checks the SVG text written for small in-memory maps. Scenes come from recipes through the
 * decoder and the scene builder, are written to a string, and are then examined with substring
 * counts and regular expressions, not an XML parser. The tests therefore pin exact spellings, such
 * as titles, legend lines and the stroke colour, and a change of wording in the writer shows up
 * here.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "room_maps.h"
#include "scene/map_scene.h"
#include "scene/svg_escape.h"
#include "scene/svg_writer.h"

namespace {

using tessary::scene::Scene;

Scene SceneOf(const testmap::MapRecipe& recipe) {
    const testmap::DecodedMap map = testmap::DecodeRecipe(recipe);
    return tessary::scene::BuildMapScene(*map.map);
}

std::string SvgOf(const Scene& scene, const std::vector<std::string>& caption) {
    std::ostringstream out;
    tessary::scene::WriteSvg(out, scene, caption);
    return out.str();
}

std::ptrdiff_t Occurrences(const std::string& text, const std::string& part) {
    std::ptrdiff_t count = 0;
    // The search resumes after each match, so overlapping matches count once. The part must not be
    // empty, or the position would never advance.
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Two rooms side by side with a sprite in each.
testmap::MapRecipe TwoRooms() {
    return testmap::GridLevel({.columns = 2, .rows = 1, .wallsPerSide = 1, .spritesPerSector = 1});
}

TEST(SvgWriter, OneTitlePerDrawnRecordAndTheDocumentsOwn) {
    const Scene scene = SceneOf(TwoRooms());
    const std::string svg = SvgOf(scene, {"rooms.map"});
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""), std::string::npos);
    const std::size_t primitives = scene.sectors.size() + scene.walls.size() + scene.sprites.size();
    // The two rooms have 8 walls, but walls 1 and 7 are the two sides of one portal and share a
    // line, which leaves 7. With 2 sectors and 2 sprites that makes 11 primitives, so 12 titles
    // with the document's own.
    EXPECT_EQ(primitives, 2u + 7u + 2u);
    EXPECT_EQ(Occurrences(svg, "<title>"), static_cast<std::ptrdiff_t>(primitives) + 1);
    for (const char* title :
         {"<title>rooms.map</title>", "<title>sector 1</title>", "<title>wall 0</title>",
          "<title>wall 1 (portal with wall 7)</title>", "<title>sprite 1</title>"}) {
        EXPECT_EQ(Occurrences(svg, title), 1) << title;
    }
    EXPECT_EQ(Occurrences(svg, "<title>wall 7"), 0) << "a portal is drawn once";
    EXPECT_EQ(svg.find("vector-effect"), std::string::npos) << "not in SVG 1.1";
}

// The viewBox holds the whole map and the legend beside it, in map units; the picture's
// longer side is 2000 pixels.
TEST(SvgWriter, ViewBoxInMapUnitsHoldsTheMap) {
    const std::string svg = SvgOf(SceneOf(TwoRooms()), {"rooms.map"});
    std::smatch match;
    // The pattern accepts whole numbers only, and a minus sign only on the origin. It must match
    // before the groups are read, hence the assertion.
    ASSERT_TRUE(std::regex_search(
        svg, match,
        std::regex(R"re(width="(\d+)" height="(\d+)" viewBox="(-?\d+) (-?\d+) (\d+) (\d+)")re")));
    const int width = std::stoi(match[1]);
    const int height = std::stoi(match[2]);
    const int x = std::stoi(match[3]);
    const int y = std::stoi(match[4]);
    const int boxWidth = std::stoi(match[5]);
    const int boxHeight = std::stoi(match[6]);
    // The two rooms span 0 to 2048 across and 0 to 1024 down. The strict comparisons demand some
    // margin on all four sides.
    EXPECT_LT(x, 0);
    EXPECT_LT(y, 0);
    EXPECT_GT(x + boxWidth, 2048);
    EXPECT_GT(y + boxHeight, 1024);
    EXPECT_EQ(std::max(width, height), 2000);
    // Width and height are whole pixels, so the two ratios can differ slightly through rounding.
    EXPECT_NEAR(static_cast<double>(width) / height, static_cast<double>(boxWidth) / boxHeight,
                0.01);
}

TEST(SvgWriter, LegendListsTheRolesShownAndWhatWasSkipped) {
    testmap::MapRecipe recipe = TwoRooms();
    const std::string whole = SvgOf(SceneOf(recipe), {"rooms.map"});
    // Matching the whole content of a text element keeps "sector" from also matching a title such
    // as "sector 1" or a longer legend line.
    const auto legendLine = [](const std::string& text) { return ">" + text + "</text>"; };
    for (const char* entry :
         {"one-sided wall", "two-sided wall (portal)", "sector", "sprite", "rooms.map"}) {
        EXPECT_EQ(Occurrences(whole, legendLine(entry)), 1) << entry;
    }
    for (const char* absent : {"inserted (B)", "selected"}) {
        EXPECT_EQ(Occurrences(whole, legendLine(absent)), 0) << absent;
    }
    EXPECT_EQ(Occurrences(whole, ">not drawn"), 0);
    // The map has only walls 0 to 7, so wall 2 now leads to a wall that does not exist. It cannot
    // be drawn, and neither can sector 0, whose outline runs through it.
    testmap::Set(recipe, testmap::kWall, 2, "point2", 40);
    // About a thousand million units away from rooms that end at 2048, which gets the sprite
    // skipped.
    testmap::Set(recipe, testmap::kSprite, 0, "x", 1 << 30);
    Scene broken = SceneOf(recipe);
    broken.selected = tessary::scene::RecordRef{tessary::Wall, 0, tessary::scene::MapSide::Only};
    const std::string svg = SvgOf(broken, {"rooms.map"});
    EXPECT_EQ(Occurrences(svg, ">not drawn 1 sector, 1 wall, 1 sprite<"), 1) << svg;
    EXPECT_EQ(Occurrences(svg, ">not drawn: sector 0, wall 2, sprite 0<"), 1) << svg;
    EXPECT_EQ(Occurrences(svg, legendLine("selected")), 1);
    // The selected wall comes last of the walls, in its own group of the selected colour.
    const std::size_t selectedGroup = svg.find("stroke=\"#FFFF00\"");
    ASSERT_NE(selectedGroup, std::string::npos);
    // SVG paints later elements over earlier ones, so a position in the text stands for a place in
    // the paint order.
    EXPECT_GT(svg.find("<title>wall 0</title>"), selectedGroup);
}

TEST(SvgWriter, FileNamesAreEscapedAsXmlText) {
    // Quotes stay as they are because the result is used as element text, not as an attribute
    // value. Valid UTF-8 passes through, while each byte of a malformed sequence becomes its own
    // U+FFFD (EF BF BD): the cut-off E2 82 gives two, the encoded surrogate three. The bell is
    // well-formed UTF-8 but a character XML 1.0 forbids, so it is replaced too; the tab is allowed
    // and stays.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain.map", "plain.map"},
        {"a<b>&c\"d'.map", "a&lt;b&gt;&amp;c\"d'.map"},
        {"caf\xC3\xA9 \xE2\x82\xAC.map", "caf\xC3\xA9 \xE2\x82\xAC.map"},
        {"bad\xFF.map", "bad\xEF\xBF\xBD.map"},
        {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong\xC0\xAF", "overlong\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bell\x07tab\t", "bell\xEF\xBF\xBDtab\t"},
        {"surrogate\xED\xA0\x80", "surrogate\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tessary::scene::XmlText(name), text);
    }
    // The first caption line becomes the document's title and the second appears as text, so both
    // routes into the file are checked for escaping.
    const std::string svg = SvgOf(SceneOf(TwoRooms()), {"A: <old>.map", "B: new&.map"});
    EXPECT_EQ(Occurrences(svg, "<title>A: &lt;old&gt;.map</title>"), 1);
    EXPECT_EQ(Occurrences(svg, ">B: new&amp;.map<"), 1);
    EXPECT_EQ(Occurrences(svg, "<old>"), 0);
}

TEST(SvgWriter, EmptyMapIsAValidPicture) {
    const Scene scene = SceneOf(testmap::MapRecipe{});
    EXPECT_TRUE(scene.bounds.empty);
    const std::string svg = SvgOf(scene, {"empty.map"});
    // With no bounds to frame, the picture must still get a box with a negative origin and
    // unsigned whole-number sizes.
    EXPECT_TRUE(std::regex_search(svg, std::regex(R"(viewBox="-\d+ -\d+ \d+ \d+")")));
    EXPECT_EQ(Occurrences(svg, "<title>"), 1);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
