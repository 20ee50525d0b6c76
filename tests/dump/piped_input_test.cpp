#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_test_maps.h"

// Maps that come through a pipe, which cannot seek: standard input as "-", and on Linux a
// pipe named by a path, as `tessary-dump <(git show HEAD:level.map)` gives one. Each is read
// whole to its end and shows exactly what the same bytes show from a file.
namespace testmap {
namespace {

// More than a pipe's buffer holds, so that the program reads it in several pieces while the
// writer still writes.
MapRecipe LongMap() {
    MapRecipe recipe = MixedMap();
    for (int wall = 0; wall < 7000; ++wall) {
        recipe.records[kWall].push_back(MakeRecord(kWall, static_cast<std::uint8_t>(wall), -1));
    }
    return recipe;
}

std::vector<std::string> With(std::vector<std::string> arguments, const std::string& last) {
    arguments.push_back(last);
    return arguments;
}

struct PipedCase {
    const char* name;
    std::vector<std::string> options;

    friend void PrintTo(const PipedCase& c, std::ostream* out) { *out << c.name; }
};

class DumpPipedMap : public testing::TestWithParam<PipedCase> {};

TEST_P(DumpPipedMap, ReadsWhatTheFileHolds) {
    const std::vector<std::uint8_t> bytes = WriteMap(LongMap());
    ASSERT_GT(bytes.size(), 3u * 65536);
    const std::string file = WriteTempFile("long.map", bytes);
    const ProgramRun fromFile = RunDumpProgram(With(GetParam().options, file));
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_GT(fromFile.OutLines().size(), 7000u);

    std::vector<std::string> names = {"-"};
#ifndef _WIN32
    // A pipe by name, as process substitution gives; Windows has no name for one under Wine.
    names.emplace_back("/dev/stdin");
#endif
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ProgramRun piped = RunDumpProgramWithInput(With(GetParam().options, name), bytes);
        EXPECT_EQ(piped.status, 0);
        EXPECT_EQ(piped.err, "");
        EXPECT_TRUE(piped.out == fromFile.out) << "the text differs from the file's";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DumpPipedMap,
                         testing::Values(PipedCase{"Text", {}}, PipedCase{"Fields", {"--fields"}},
                                         PipedCase{"ForGit", {"--textconv"}}),
                         [](const testing::TestParamInfo<PipedCase>& param) {
                             return std::string(param.param.name);
                         });

// The window's log of a piped map counts the bytes the pipe carried.
TEST(DumpPipedInput, LogCountsTheBytesRead) {
    const std::vector<std::uint8_t> bytes = WriteMap(MixedMap());
    const ProgramRun run = RunDumpProgramWithInput({"--log", "-"}, bytes);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "-");
    EXPECT_EQ(lines[1], "Allocating " + std::to_string(bytes.size()) + " bytes...");
    EXPECT_EQ(lines[4], "Reading of " + std::to_string(bytes.size()) + " bytes done.");
    EXPECT_EQ(lines.back(), "XORing done.");
}

// Either side of a diff may come from standard input.
TEST(DumpPipedInput, DiffWithStandardInput) {
    const MapRecipe older = MixedMap();
    MapRecipe newer = older;
    newer.records[kSprite].pop_back();
    const std::string olderFile = WriteTempFile("older.map", WriteMap(older));
    const std::string newerFile = WriteTempFile("newer.map", WriteMap(newer));

    const ProgramRun newerPiped =
        RunDumpProgramWithInput({"--diff", olderFile, "-"}, WriteMap(newer));
    EXPECT_EQ(newerPiped.status, 1);
    EXPECT_EQ(newerPiped.err, "");
    std::vector<std::string> expected = RunDumpProgram({"--diff", olderFile, newerFile}).OutLines();
    ASSERT_GE(expected.size(), 3u);
    expected[1] = "B: -";
    EXPECT_EQ(newerPiped.OutLines(), expected);

    const ProgramRun olderPiped =
        RunDumpProgramWithInput({"--diff", "-", newerFile}, WriteMap(older));
    EXPECT_EQ(olderPiped.status, 1);
    expected[0] = "A: -";
    expected[1] = "B: " + newerFile;
    EXPECT_EQ(olderPiped.OutLines(), expected);
}

// What comes through a pipe is refused as a file would be, naming standard input.
TEST(DumpPipedInput, RefusalsNameStandardInput) {
    struct Refusal {
        std::vector<std::uint8_t> input;
        std::string reason;
    };
    const std::vector<Refusal> cases = {
        {{}, "too small for a map (0 bytes; a map has at least 172)"},
        {std::vector<std::uint8_t>(400, 'x'),
         "does not start with \"BLM\\x1A\", as every map does"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.reason);
        const ProgramRun text = RunDumpProgramWithInput({"-"}, c.input);
        EXPECT_EQ(text.status, 2);
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, "tessary-dump: standard input: " + c.reason + "\n");
        const ProgramRun forGit = RunDumpProgramWithInput({"--textconv", "-"}, c.input);
        EXPECT_EQ(forGit.status, 0);
        EXPECT_EQ(forGit.out, "no map: " + c.reason + "\n");
    }
}

}  // namespace
}  // namespace testmap
