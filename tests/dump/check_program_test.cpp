/*
 * Runs tessary-dump with --check on small maps written to temporary files and compares its output,
 * error text and exit status with fixed expectations. The maps start from one level without
 * findings, and single fields are then spoiled so that the findings are known in advance. Status 0
 * goes with clean maps and notes, 1 with the faulty maps, and 2 with unreadable files or refused
 * arguments. The JSON tests run the same check in both forms and rebuild the text lines from the
 * objects, so a change of wording or order has to be made in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_level.h"
#include "json_as_text.h"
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
    // Each of the four sprites gets its own number as index; another value would give a note, as
    // in NotedMap.
    for (int sprite = 0; sprite < 4; ++sprite) {
        Set(recipe, kSprite, sprite, "index", sprite);
    }
    return recipe;
}

// Returns the path of the file. Repeated calls write the same content to the same name, so tests
// can call it freely.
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
    // With four walls to a sector, wall 1's nextwall 7 belongs to sector 1 (walls 4 to 7). Naming
    // sector 2 (walls 8 to 11) makes the two fields disagree.
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    return WriteTempFile("check/faulty.map", WriteMap(recipe));
}

// These lines carry no file name, as printed for a single file; tests with several files put the
// path and a colon in front.
const std::string kNextsectorLine =
    "wall 1 (sector 0): nextwall 7 is not one of nextsector 2's walls [warning]";
const std::string kStatnumLine =
    "sprite 3 (sector 3): statnum -1 is outside the game's status lists 0 to 1023 [error]";

TEST(CheckProgram, StatusFollowsTheWorstFinding) {
    const ProgramRun clean = RunDumpProgram({"--check", CleanMap()});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");

    // Notes are left out by default, so the option is needed to see the line. The status stays 0
    // even when the note is printed.
    const ProgramRun noted = RunDumpProgram({"--check", "--severity", "note", NotedMap()});
    EXPECT_EQ(noted.status, 0);
    EXPECT_EQ(noted.OutLines(),
              std::vector<std::string>{
                  "sprite 2 (sector 2): index 7 is not the sprite's number: the game sets "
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
    // The suffix makes a path at which nothing was written.
    const std::string missing = CleanMap() + ".missing";
    // Readable, but filled with one letter, so it fails on its opening bytes instead of on being
    // opened.
    const std::string noMap = WriteTempFile("check/notes.map", std::vector<std::uint8_t>(400, 'x'));
    const std::string noted = NotedMap();
    const ProgramRun run =
        RunDumpProgram({"--check", "--severity=note", faulty, missing, noMap, noted});
    // A file that cannot be read outranks the findings, which alone would give 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(
        run.OutLines(),
        (std::vector<std::string>{
            faulty + ": " + kNextsectorLine, faulty + ": " + kStatnumLine,
            noted +
                ": sprite 2 (sector 2): index 7 is not the sprite's number: the game sets it to 2 "
                "[note]"}));
    // Stops the test here if the count is wrong, because the lines are indexed below.
    ASSERT_EQ(run.ErrLines().size(), 2U) << run.err;
    // rfind from position 0 that returns 0 is a test for a prefix; the rest of the message is left
    // open.
    EXPECT_EQ(run.ErrLines()[0].rfind("tessary-dump: " + missing + ": cannot be opened", 0), 0U);
    EXPECT_EQ(run.ErrLines()[1].rfind("tessary-dump: " + noMap + ": does not start with", 0), 0U);

    // With both files readable, the worse of the two decides, whatever their order.
    const ProgramRun readable = RunDumpProgram({"--check", noted, faulty});
    EXPECT_EQ(readable.status, 1);
}

// --kind and --records choose the lines, not the status; the header's lines go with all records.
TEST(CheckProgram, FiltersChooseLines) {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    // Offset 20 of the header holds StartSector; 9 is out of range in a map of 4 sectors.
    recipe.headerBytes = {{20, 9}};
    const std::string path = WriteTempFile("check/filtered.map", WriteMap(recipe));

    const ProgramRun all = RunDumpProgram({"--check", path});
    EXPECT_EQ(all.OutLines(), (std::vector<std::string>{
                                  "header: StartSector 9 is not a sector of the map's 4 [error]",
                                  kNextsectorLine, kStatnumLine}));

    // The sprite's error and the header's line are filtered out, yet the status is that of the
    // whole map.
    const ProgramRun walls = RunDumpProgram({"--check", "--kind", "wall", path});
    EXPECT_EQ(walls.status, 1);
    EXPECT_EQ(walls.OutLines(), std::vector<std::string>{kNextsectorLine});

    // The range applies to the index within each kind: sprite 3 is inside, wall 1 is not, and the
    // header's line goes as well.
    const ProgramRun range = RunDumpProgram({"--check", "--records", "2-5", path});
    EXPECT_EQ(range.status, 1);
    EXPECT_EQ(range.OutLines(), std::vector<std::string>{kStatnumLine});
}

// A map with one finding of each severity: a warning on wall 1, an error on sprite 3, and notes
// on sprite 1's extra record and sprite 2.
std::string OneOfEachMap() {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    Set(recipe, kSprite, 2, "index", 7);
    // Sprite 1's extra record should refer back to sprite 1, so 3 gives a note on the extra area.
    testmap::SetField(recipe.records[kSprite][1], kSprite, RecordArea::Extra, "reference", 3);
    return WriteTempFile("check/severities.map", WriteMap(recipe));
}

const std::string kReferenceLine =
    "sprite 1 (sector 1): xsprite reference 3 is not its owner: the game sets it to 1 [note]";
const std::string kIndexLine =
    "sprite 2 (sector 2): index 7 is not the sprite's number: the game sets it to 2 [note]";

// --severity chooses the least severity printed; what it leaves out is counted in one last line,
// and the status stays the worst finding's. --json prints the same findings and the same count.
TEST(CheckProgram, SeverityChoosesTheLinesNotTheStatus) {
    const std::string oneOfEach = OneOfEachMap();
    const std::string noted = NotedMap();
    struct Case {
        std::vector<std::string> options;
        std::string file;
        std::vector<std::string> lines;  // the findings printed, then the left-out line if any
        int status;
        std::pair<int, int> leftOut;  // the warnings and the notes left out
    };
    // Findings are printed in record order, not by severity: sprites 1 and 2 with notes come
    // before sprite 3 with its error. The left-out count covers the records chosen, so --kind wall
    // reports nothing left out although the sprites have two notes. With --severity error, the
    // wall's warning joins the two notes in the count. A map without findings prints no last line.
    const std::vector<Case> cases = {
        {{},
         oneOfEach,
         {kNextsectorLine, kStatnumLine, "2 notes left out; --severity note prints them"},
         1,
         {0, 2}},
        {{"--severity", "warning"},
         oneOfEach,
         {kNextsectorLine, kStatnumLine, "2 notes left out; --severity note prints them"},
         1,
         {0, 2}},
        {{"--severity=error"},
         oneOfEach,
         {kStatnumLine, "1 warning and 2 notes left out; --severity note prints them"},
         1,
         {1, 2}},
        {{"--severity", "note"},
         oneOfEach,
         {kNextsectorLine, kReferenceLine, kIndexLine, kStatnumLine},
         1,
         {0, 0}},
        {{"--kind", "sprite"},
         oneOfEach,
         {kStatnumLine, "2 notes left out; --severity note prints them"},
         1,
         {0, 2}},
        {{"--kind", "wall"}, oneOfEach, {kNextsectorLine}, 1, {0, 0}},
        {{}, noted, {"1 note left out; --severity note prints it"}, 0, {0, 1}},
        {{"--severity", "error"}, noted, {"1 note left out; --severity note prints it"}, 0, {0, 1}},
        {{"--severity", "error"}, CleanMap(), {}, 0, {0, 0}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments = {"--check"};
        arguments.insert(arguments.end(), test.options.begin(), test.options.end());
        arguments.push_back(test.file);
        // Shows the whole command line when a case fails.
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProgramRun text = RunDumpProgram(arguments);
        EXPECT_EQ(text.OutLines(), test.lines);
        EXPECT_EQ(text.status, test.status);
        EXPECT_EQ(text.err, "");

        // Goes in right after --check; the other arguments stay as they were, so both runs make
        // the same choice.
        arguments.insert(arguments.begin() + 1, "--json");
        const ProgramRun json = RunDumpProgram(arguments);
        EXPECT_EQ(json.status, test.status);
        std::vector<std::string> jsonLines;
        // Objects of other types, such as the one for the map, have no counterpart among the lines
        // and are passed over.
        for (const Json& object : ParseJsonLines(json.out)) {
            if (object["type"] == "problem") {
                jsonLines.push_back(object["text"].get<std::string>());
            } else if (object["type"] == "leftOut") {
                jsonLines.push_back(object["text"].get<std::string>());
                // Reached only if a leftOut object is present. A case without one is still
                // covered, since an unexpected object would add its text to jsonLines.
                EXPECT_EQ(object["warnings"], test.leftOut.first);
                EXPECT_EQ(object["notes"], test.leftOut.second);
            }
        }
        EXPECT_EQ(jsonLines, test.lines);
    }
}

// --severity takes one of the three names, once, and only with --check.
TEST(CheckProgram, SeverityRefusesWhatItCannotChoose) {
    const std::string noted = NotedMap();
    // The order of arguments matters little here: a repeated option is refused in either spelling,
    // and a missing value is noticed at the end of the line.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--check", "--severity", "all", noted},
         "--severity takes error, warning or note (got 'all')"},
        {{"--check", "--severity", "note", "--severity=error", noted}, "--severity given twice"},
        {{"--severity", "note", noted}, "--severity goes only with --check"},
        {{"--diff", "--severity=note", noted, noted}, "--severity goes only with --check"},
        {{"--check", noted, "--severity"}, "--severity needs a value"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = RunDumpProgram(arguments);
        // Refused arguments share status 2 with unreadable files, and nothing is checked or
        // printed on the output.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tessary-dump: " + message + " (see tessary-dump --help)\n");
    }
}

// The line a problem object stands for, made from its members alone.
std::string LineOf(const Json& problem) {
    // Builds the line from left to right and skips members that are null. For the note on sprite
    // 1's extra record, kind sprite, index 1, sector 1, area extra, field reference and value 3
    // give "sprite 1 (sector 1): xsprite reference 3 ", followed by the problem text and the
    // severity in brackets.
    const std::string kind = problem["kind"].get<std::string>();
    // A header's index is null, so it must not be read as a number.
    std::string line = kind == "header" ? std::string("header")
                                        : kind + " " + std::to_string(problem["index"].get<int>());
    if (!problem["sector"].is_null()) {
        line += " (sector " + std::to_string(problem["sector"].get<int>()) + ")";
    }
    line += ": ";
    if (!problem["field"].is_null()) {
        // The prefix x marks a field of the extra record, as in xsprite.
        if (problem["area"] == "extra") {
            line += "x" + kind + " ";
        }
        line += problem["field"].get<std::string>() + " ";
    }
    if (!problem["value"].is_null()) {
        line += std::to_string(problem["value"].get<std::int64_t>()) + " ";
    }
    return line + problem["problem"].get<std::string>() + " [" +
           problem["severity"].get<std::string>() + "]";
}

// --check --json holds what the lines say: a map object for each file, then a problem object for
// each line, in the same order, whose members make the line.
TEST(CheckProgram, JsonHoldsWhatTheLinesSay) {
    MapRecipe recipe = CleanLevel();
    Set(recipe, kWall, 1, "nextsector", 2);
    Set(recipe, kSprite, 3, "statnum", -1);
    testmap::SetField(recipe.records[kSprite][1], kSprite, RecordArea::Extra, "reference", 3);
    const std::string faulty = WriteTempFile("check/json.map", WriteMap(recipe));
    const std::string noted = NotedMap();

    // At severity note nothing is left out, so the objects are maps and problems alone, which the
    // loop below relies on.
    const ProgramRun text = RunDumpProgram({"--check", "--severity", "note", faulty, noted});
    const ProgramRun json =
        RunDumpProgram({"--check", "--json", "--severity", "note", faulty, noted});
    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(json.err, "");
    const std::vector<Json> objects = ParseJsonLines(json.out);
    std::vector<std::string> lines;
    std::vector<std::string> files;
    for (const Json& object : objects) {
        // A map object comes before its problems, so files.back() is the file the following
        // problems belong to.
        if (object["type"] == "map") {
            files.push_back(object["file"].get<std::string>());
            continue;
        }
        // Also ends the test before a foreign object is read as a problem.
        ASSERT_EQ(object["type"], "problem");
        EXPECT_EQ(object["file"], files.back());
        EXPECT_EQ(object["text"], LineOf(object));
        lines.push_back(files.back() + ": " + LineOf(object));
    }
    EXPECT_EQ(files, (std::vector<std::string>{faulty, noted}));
    // Two files were named, so the text output carries the same path prefix that was added above.
    EXPECT_EQ(lines, text.OutLines());

    // Wall 1, then sprite 1's extra record and sprite 3 of the first file, then the note of the
    // second.
    const std::vector<Json> problems = OfType(objects, "problem");
    ASSERT_EQ(problems.size(), 4U);
    EXPECT_EQ(problems[0]["check"], "nextwall-outside-nextsector");
    // The other record involved is sector 2 as a whole, hence no field and no value.
    EXPECT_EQ(problems[0]["other"], Json::parse(R"({"kind":"sector","index":2,"area":"base",)"
                                                R"("field":null,"value":null})"));
    EXPECT_EQ(problems[1]["check"], "reference-not-owner");
    EXPECT_EQ(problems[1]["area"], "extra");
    EXPECT_EQ(problems[1]["field"], "reference");
    EXPECT_EQ(problems[2]["check"], "statnum-out-of-range");
    EXPECT_EQ(problems[3]["check"], "index-not-position");
}

// A header's problem names its value as the map object's header does.
TEST(CheckProgram, JsonNamesHeaderValuesAsTheMapObjectDoes) {
    MapRecipe recipe = CleanLevel();
    recipe.headerBytes = {{20, 9}};
    const std::string path = WriteTempFile("check/start.map", WriteMap(recipe));
    const std::vector<Json> objects =
        ParseJsonLines(RunDumpProgram({"--check", "--json", path}).out);
    // One map object and one problem; the level has no notes, so no leftOut object follows.
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[1]["kind"], "header");
    EXPECT_TRUE(objects[1]["index"].is_null());
    // Written with a small first letter here, while the text line says StartSector.
    EXPECT_EQ(objects[1]["field"], "startSector");
    EXPECT_EQ(objects[1]["value"], 9);
    EXPECT_EQ(objects[1]["severity"], "error");
}

}  // namespace
}  // namespace testmap
