#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "map_writer.h"
#include "program_runner.h"

// tessary-dump --check as a script runs it: the lines, the files named, the exit status.
namespace testmap {
namespace {

// A fault-free level of four sectors (see the check tests' level).
MapRecipe CleanLevel() {
    MapRecipe recipe =
        GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
    for (int sprite = 0; sprite < 4; ++sprite) {
        Set(recipe, kSprite, sprite, "index", sprite);
    }
    return recipe;
}

std::string CleanMap() {
    return WriteTempFile("check/clean.map", WriteMap(CleanLevel()));
}

// Only a note: a sprite's index, which the game sets again.
std::string NotedMap() {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kSprite, 2, "index", 7);
    return WriteTempFile("check/noted.map", WriteMap(recipe));
}

// A warning on a wall and an error on a sprite.
std::string FaultyMap() {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    return WriteTempFile("check/faulty.map", WriteMap(recipe));
}

const std::string kNextsectorLine =
    "wall 1: nextwall 7 is not one of nextsector 2's walls [warning]";
const std::string kStatnumLine =
    "sprite 3: statnum -1 is outside the game's status lists 0 to 1023 [error]";

TEST(CheckProgram, StatusFollowsTheWorstFinding) {
    const ProgramRun clean = RunDumpProgram({"--check", CleanMap()});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");

    const ProgramRun noted = RunDumpProgram({"--check", NotedMap()});
    EXPECT_EQ(noted.status, 0);
    EXPECT_EQ(noted.OutLines(), std::vector<std::string>{
                                    "sprite 2: index 7 is not the sprite's number: the game sets "
                                    "it to 2 [note]"});

    const ProgramRun faulty = RunDumpProgram({"--check", FaultyMap()});
    EXPECT_EQ(faulty.status, 1);
    EXPECT_EQ(faulty.OutLines(), (std::vector<std::string>{kNextsectorLine, kStatnumLine}));
    EXPECT_EQ(faulty.err, "");
}

// Each line names its file when there are several; a file that cannot be read is reported and
// the others are still checked.
TEST(CheckProgram, SeveralFilesEachNamedAndAllChecked) {
    const std::string faulty = FaultyMap();
    const std::string missing = CleanMap() + ".missing";
    const std::string noMap = WriteTempFile("check/notes.map", std::vector<std::uint8_t>(400, 'x'));
    const std::string noted = NotedMap();
    const ProgramRun run = RunDumpProgram({"--check", faulty, missing, noMap, noted});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.OutLines(),
              (std::vector<std::string>{
                  faulty + ": " + kNextsectorLine, faulty + ": " + kStatnumLine,
                  noted + ": sprite 2: index 7 is not the sprite's number: the game sets it to 2 "
                          "[note]"}));
    ASSERT_EQ(run.ErrLines().size(), 2U) << run.err;
    EXPECT_EQ(run.ErrLines()[0].rfind("tessary-dump: " + missing + ": cannot be opened", 0), 0U);
    EXPECT_EQ(run.ErrLines()[1].rfind("tessary-dump: " + noMap + ": does not start with", 0), 0U);

    const ProgramRun readable = RunDumpProgram({"--check", noted, faulty});
    EXPECT_EQ(readable.status, 1);
}

// --kind and --records choose the lines, not the status; the header's lines go with all records.
TEST(CheckProgram, FiltersChooseLines) {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    recipe.headerBytes = {{20, 9}};
    const std::string path = WriteTempFile("check/filtered.map", WriteMap(recipe));

    const ProgramRun all = RunDumpProgram({"--check", path});
    EXPECT_EQ(all.OutLines(), (std::vector<std::string>{
                                  "header: StartSector 9 is not a sector of the map's 4 [error]",
                                  kNextsectorLine, kStatnumLine}));

    const ProgramRun walls = RunDumpProgram({"--check", "--kind", "wall", path});
    EXPECT_EQ(walls.status, 1);
    EXPECT_EQ(walls.OutLines(), std::vector<std::string>{kNextsectorLine});

    const ProgramRun range = RunDumpProgram({"--check", "--records", "2-5", path});
    EXPECT_EQ(range.status, 1);
    EXPECT_EQ(range.OutLines(), std::vector<std::string>{kStatnumLine});
}

}  // namespace
}  // namespace testmap
