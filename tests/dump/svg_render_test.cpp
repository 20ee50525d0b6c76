#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "map_editor.h"
#include "map_writer.h"
#include "program_runner.h"
#include "room_maps.h"
#include "scene/scene_style.h"

// The pictures of tessary-dump --svg rendered by a real renderer, librsvg's rsvg-convert, and
// read back pixel by pixel at places of the map whose colour the picture promises.
namespace testmap {
namespace {

using tessary::scene::Colour;
using tessary::scene::Role;
using tessary::scene::StyleOf;

struct Rendered {
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    // The viewBox: where pixel (0, 0) stands and how many map units the picture spans.
    double boxX = 0;
    double boxY = 0;
    double boxWidth = 1;
    double boxHeight = 1;

    // The colour at a place of the map, in map units.
    [[nodiscard]] Colour At(double x, double y) const {
        const int column = static_cast<int>((x - boxX) * width / boxWidth);
        const int row = static_cast<int>((y - boxY) * height / boxHeight);
        EXPECT_TRUE(column >= 0 && column < width && row >= 0 && row < height);
        const auto at = static_cast<std::size_t>((row * width + column) * 3);
        return {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)};
    }
};

std::string Renderer() {
    const std::string renderer = TESSARY_RSVG_CONVERT;
    if (renderer.find("NOTFOUND") != std::string::npos) {
        ADD_FAILURE() << "rsvg-convert not found: install librsvg2-bin (scripts/dev does)";
    }
    return renderer;
}

// Runs tessary-dump with arguments, renders its picture three times the size it asks for, so
// that the thinnest line covers whole pixels, and reads the pixels back.
Rendered Render(const std::string& name, const std::vector<std::string>& arguments) {
    Rendered rendered;
    const std::string svgPath = TempFolder() + "/" + name + ".svg";
    const std::string pngPath = TempFolder() + "/" + name + ".png";
    const ProgramRun dump = RunDumpProgram(arguments, svgPath);
    EXPECT_NE(dump.status, 2) << dump.err;
    const std::vector<std::uint8_t> bytes = ReadFileBytes(svgPath);
    const std::string svg(bytes.begin(), bytes.end());
    std::smatch box;
    if (!std::regex_search(svg, box, std::regex(R"re(viewBox="(-?\d+) (-?\d+) (\d+) (\d+)")re"))) {
        ADD_FAILURE() << "no viewBox in " << svg.substr(0, 300);
        return rendered;
    }
    rendered.boxX = std::stod(box[1]);
    rendered.boxY = std::stod(box[2]);
    rendered.boxWidth = std::stod(box[3]);
    rendered.boxHeight = std::stod(box[4]);
    const ProgramRun render = RunProgram(Renderer(), {"--zoom=3", "-o", pngPath, svgPath});
    if (render.status != 0) {
        ADD_FAILURE() << "rsvg-convert failed: " << render.err;
        return rendered;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, pngPath.c_str()) == 0) {
        ADD_FAILURE() << "cannot read " << pngPath << ": " << image.message;
        return rendered;
    }
    image.format = PNG_FORMAT_RGB;
    rendered.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rendered.rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "cannot decode " << pngPath << ": " << image.message;
        return rendered;
    }
    rendered.width = static_cast<int>(image.width);
    rendered.height = static_cast<int>(image.height);
    return rendered;
}

// Within a few steps of each channel: the renderer may round a blend at an edge.
void ExpectColour(const Rendered& picture, double x, double y, Colour expected, const char* what) {
    const Colour found = picture.At(x, y);
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) <= 12; };
    EXPECT_TRUE(near(found.red, expected.red) && near(found.green, expected.green) &&
                near(found.blue, expected.blue))
        << what << " at (" << x << ", " << y << "): found " << int{found.red} << ","
        << int{found.green} << "," << int{found.blue} << ", expected " << int{expected.red} << ","
        << int{expected.green} << "," << int{expected.blue};
}

// The room with a pillar (sector 0, walls 0 to 7) and a second room east of it (sector 1,
// walls 8 to 11) through a portal: wall 1 and wall 11 on x = 2048. A sprite at (1600, 400)
// faces down.
MapRecipe TwoRoomsAndAPillar() {
    MapRecipe recipe = RoomWithPillar();
    AppendSector(recipe, RoomSector(), {{2048, 0}, {3072, 0}, {3072, 2048}, {2048, 2048}},
                 RoomWall());
    Set(recipe, kWall, 1, "nextwall", 11);
    Set(recipe, kWall, 1, "nextsector", 1);
    Set(recipe, kWall, 11, "nextwall", 1);
    Set(recipe, kWall, 11, "nextsector", 0);
    AddSprite(recipe, 1600, 400, 512);
    return recipe;
}

TEST(SvgRender, MapPictureHasTheEditorsColoursWhereTheRecordsAre) {
    const std::string map = WriteTempFile("render/rooms.map", WriteMap(TwoRoomsAndAPillar()));
    const Rendered picture = Render("rooms", {"--svg", map});
    ASSERT_GT(picture.width, 0);
    ExpectColour(picture, 1024, 0, StyleOf(Role::OneSidedWall).stroke, "wall 0's midpoint");
    ExpectColour(picture, 768, 1024, StyleOf(Role::OneSidedWall).stroke, "the pillar's wall");
    ExpectColour(picture, 2048, 1024, StyleOf(Role::PortalWall).stroke, "the portal's midpoint");
    ExpectColour(picture, 1024, 1024, tessary::scene::kBackground, "inside the pillar");
    ExpectColour(picture, 400, 1024, *StyleOf(Role::SectorFill).fill, "inside sector 0");
    ExpectColour(picture, 2560, 1024, *StyleOf(Role::SectorFill).fill, "inside sector 1");
    ExpectColour(picture, 1600, 410, StyleOf(Role::Sprite).stroke, "the sprite's facing line");
    ExpectColour(picture, 1600, 390, *StyleOf(Role::SectorFill).fill, "behind the sprite");
    ExpectColour(picture, -60, 1024, tessary::scene::kBackground, "outside the map");
}

// Wall 0 split at (1024, 0): wall 1 of B, from there to (2048, 0), is inserted; wall 0 now
// ends there; the portal only moved (walls 2 and 12 of B).
TEST(SvgRender, ChangesPictureColoursEachRecordByItsChange) {
    const MapRecipe a = TwoRoomsAndAPillar();
    MapRecipe b = a;
    SplitWall(b, 0, 1024, 0);
    const Rendered picture = Render("changes", {"--svg", WriteTempFile("render/a.map", WriteMap(a)),
                                                WriteTempFile("render/b.map", WriteMap(b))});
    ASSERT_GT(picture.width, 0);
    ExpectColour(picture, 1536, 0, StyleOf(Role::Inserted).stroke, "the inserted wall");
    ExpectColour(picture, 512, 0, StyleOf(Role::Changed).stroke, "the split wall");
    ExpectColour(picture, 2048, 1024, StyleOf(Role::Unchanged).stroke, "the moved portal");
    ExpectColour(picture, 400, 1024, *StyleOf(Role::Changed).fill, "the sector of one wall more");
    ExpectColour(picture, 2560, 1024, *StyleOf(Role::Unchanged).fill, "the untouched sector");
    ExpectColour(picture, 1024, 1024, tessary::scene::kBackground, "inside the pillar");
}

// Every real map's picture, and the picture of every pair of revisions, is a document librsvg
// reads and renders whole.
TEST(SvgRender, RealMapsAndTheirChangesRender) {
    std::vector<std::vector<std::string>> pictures;
    if (const std::string maps = SampleMapsFolder(); !maps.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(maps)) {
            if (entry.path().extension() == ".map") {
                pictures.push_back({"--svg", entry.path().string()});
            }
        }
    }
    if (const std::string revisions = RevisionsFolder(); !revisions.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(revisions)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with("-a.map")) {
                const std::string stem = name.substr(0, name.size() - 6);
                pictures.push_back({"--svg", entry.path().string(),
                                    (entry.path().parent_path() / (stem + "-b.map")).string()});
            }
        }
    }
    if (pictures.empty()) {
        GTEST_SKIP() << "no real maps beside the project";
    }
    for (std::size_t at = 0; at < pictures.size(); ++at) {
        SCOPED_TRACE(pictures[at].back());
        const std::string svgPath = TempFolder() + "/real-" + std::to_string(at) + ".svg";
        const std::string pngPath = TempFolder() + "/real-" + std::to_string(at) + ".png";
        const ProgramRun dump = RunDumpProgram(pictures[at], svgPath);
        EXPECT_NE(dump.status, 2) << dump.err;
        const ProgramRun render = RunProgram(Renderer(), {"-o", pngPath, svgPath});
        EXPECT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(render.err, "");
        EXPECT_GT(ReadFileBytes(pngPath).size(), 1000u);
    }
}

}  // namespace
}  // namespace testmap
