/*
 * Runs the dump program with --svg on maps that are built in memory and written to temporary
 * files, then compares exit status, standard output and standard error. The first test takes a
 * single map, the second a pair, and the last sets failures side by side with those of --check on
 * the same files. Status 0, 1 and 2 stand apart throughout: nothing to report, a picture with
 * something to report, and no picture. The tests share only the small helpers at the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_editor.h"
#include "map_writer.h"
#include "program_runner.h"
#include "room_maps.h"

// tessary-dump --svg as a reviewer runs it: the picture on standard output, the exit status of
// --diff, and the refusals of --check.
namespace testmap {
namespace {

std::string RoomFile(const std::string& name, const MapRecipe& recipe) {
    return WriteTempFile("svg/" + name, WriteMap(recipe));
}

// Looks at the two ends only, so a message printed before or after the document fails it, while
// the markup between them goes unchecked.
bool IsPicture(const std::string& out) {
    return out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ") &&
           out.ends_with("</svg>\n");
}

TEST(SvgProgram, OneMapIsItsPicture) {
    const std::string room = RoomFile("room.map", RoomWithPillar());
    const ProgramRun run = RunDumpProgram({"--svg", room});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(IsPicture(run.out)) << run.out;
    EXPECT_NE(run.out.find("<title>" + room + "</title>"), std::string::npos);
    // The walls run from 0 to 7, so finding wall 7 shows that the picture reaches the last one.
    EXPECT_NE(run.out.find("<title>wall 7</title>"), std::string::npos);
    // Standard input is a file like any other.
    const ProgramRun piped = RunDumpProgramWithInput({"--svg", "-"}, WriteMap(RoomWithPillar()));
    EXPECT_EQ(piped.status, 0);
    EXPECT_NE(piped.out.find("<title>wall 7</title>"), std::string::npos);

    MapRecipe damaged = RoomWithPillar();
    damaged.corruptCrc = true;
    const ProgramRun bad = RunDumpProgram({"--svg", RoomFile("bad.map", damaged)});
    // A wrong CRC is reported inside a complete picture with status 1, unlike the refusals below,
    // which give 2 and print nothing.
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(IsPicture(bad.out));
    EXPECT_NE(bad.out.find(">CRC BAD</text>"), std::string::npos);
}

TEST(SvgProgram, TwoMapsArePicturedAsTheirChangesWithTheStatusOfADiff) {
    const std::string a = RoomFile("a.map", RoomWithPillar());
    MapRecipe changed = RoomWithPillar();
    // The new corner (1024, 0) lies on wall 0. Wall 0 now ends there and the rest becomes wall 1
    // of B, hence "changed" for the one and "inserted" for the other below.
    SplitWall(changed, 0, 1024, 0);
    const std::string b = RoomFile("b.map", changed);

    // The same path on both sides must give status 0 and no inserted record.
    const ProgramRun same = RunDumpProgram({"--svg", a, a});
    EXPECT_EQ(same.status, 0);
    EXPECT_TRUE(IsPicture(same.out));
    EXPECT_NE(same.out.find("<title>wall B 0: unchanged</title>"), std::string::npos);
    EXPECT_EQ(same.out.find(": inserted</title>"), std::string::npos);

    const ProgramRun run = RunDumpProgram({"--svg", a, b});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(IsPicture(run.out));
    for (const std::string& part : std::vector<std::string>{
             "<title>A: " + a + ", B: " + b + "</title>", ">A: " + a + "</text>",
             ">B: " + b + "</text>", "<title>wall B 1: inserted</title>",
             "<title>wall B 0: changed</title>", "<title>sector B 0: changed</title>",
             ">inserted (B)</text>"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

// A file that cannot be read or is no map is refused as --check refuses it, the picture left
// unwritten.
TEST(SvgProgram, RefusesWhatCheckRefuses) {
    const std::string room = RoomFile("refusal-room.map", SquareRoom());
    const std::string missing = room + ".missing";
    MapRecipe other = SquareRoom();
    other.signature = {'N', 'O', 'P', 'E', 7, 0};
    const std::string noMap = RoomFile("nomap.map", other);
    // The missing file is tried alone, second and first, so a readable map on either side does not
    // rescue the run.
    for (const std::vector<std::string>& files : std::vector<std::vector<std::string>>{
             {missing}, {noMap}, {room, missing}, {missing, room}}) {
        SCOPED_TRACE(files.back());
        std::vector<std::string> svgArguments = {"--svg"};
        std::vector<std::string> checkArguments = {"--check"};
        svgArguments.insert(svgArguments.end(), files.begin(), files.end());
        checkArguments.insert(checkArguments.end(), files.begin(), files.end());
        const ProgramRun svg = RunDumpProgram(svgArguments);
        const ProgramRun check = RunDumpProgram(checkArguments);
        EXPECT_EQ(svg.status, 2);
        EXPECT_EQ(svg.out, "");
        // The text is taken from a --check run and not written out here, so the two modes must
        // keep the same wording.
        EXPECT_EQ(svg.err, check.err);
        EXPECT_EQ(svg.ErrLines().size(), 1u);
    }
    // The room itself is readable, so this refusal comes from the options alone.
    const ProgramRun json = RunDumpProgram({"--svg", "--json", room});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.out, "");
    EXPECT_EQ(json.err,
              "tessary-dump: --json goes with --fields, --diff or --check; --svg writes a picture "
              "(see tessary-dump --help)\n");
}

}  // namespace
}  // namespace testmap
