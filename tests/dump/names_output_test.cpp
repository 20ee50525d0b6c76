/*
 * Runs tessary-dump on the same maps with and without --names and compares the two outputs line by
 * line, after WithoutNames has cut the names from the first. That comparison would also hold if no
 * name were printed, so the tests of accepted options pair it with a check that names do appear. A
 * last parameterised test takes option sets that --names cannot go with and expects one exact
 * message and no output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "map_writer.h"
#include "program_runner.h"
#include "room_pair.h"

// --names puts what values mean beside them in --fields and the field diffs, and nothing else:
// without the names, each line is the line printed without --names.
namespace testmap {
namespace {

// The line less every " (...)" that follows a value; the record's sector before the first
// ": " ("wall 1 (sector 0): ...") is no value's.
std::string WithoutNames(const std::string& line) {
    // A space is part of the match, so removing a name leaves no double space; text with nested
    // parentheses would lose only its innermost group.
    static const std::regex kName(R"( \([^()]*\))");
    // find gives npos on a line without ": ", and min turns that into the line's length, so such a
    // line comes back whole. In "sprite 1 (sector 0): type 1 (player start) -> 2 (bloodbath
    // start)" the cut falls after "(sector 0)", and the result is "sprite 1 (sector 0): type 1 ->
    // 2".
    const std::size_t values = std::min(line.find(": "), line.size());
    return line.substr(0, values) + std::regex_replace(line.substr(values), kName, "");
}

std::vector<std::string> WithoutNames(const std::vector<std::string>& lines) {
    std::vector<std::string> plain;
    std::ranges::transform(lines, std::back_inserter(plain),
                           [](const std::string& line) { return WithoutNames(line); });
    return plain;
}

// Every field line of the real maps beside the project and of the small one: the same
// text once the names are taken out, and names there.
TEST(DumpNames, FieldsLinesAreThePlainOnesWithNames) {
    std::vector<std::string> maps = {SpritePair().a};
    // Without the sample folder the test still runs, on the small map alone.
    if (const std::string folder = SampleMapsFolder(); !folder.empty()) {
        maps.push_back(folder + "/E1M1ZDF.map");
        maps.push_back(folder + "/MODELLING-BASICS.map");
    }
    for (const std::string& map : maps) {
        SCOPED_TRACE(map);
        const ProgramRun plain = RunDumpProgram({"--fields", map});
        const ProgramRun named = RunDumpProgram({"--fields", "--names", map});
        EXPECT_EQ(named.status, plain.status);
        EXPECT_EQ(named.err, "");
        EXPECT_EQ(WithoutNames(named.OutLines()), plain.OutLines());
        // Guards the comparison above, which would pass just as well if --names had no effect.
        EXPECT_NE(named.out, plain.out);
    }
}

struct NamedCase {
    const char* name;
    std::vector<std::string> options;
    // True when the options compare two maps, so that the pair's second map is passed after the
    // first.
    bool diff;
    std::string shown;  // a line holds it

    // GoogleTest finds this through argument-dependent lookup and prints the case's name rather
    // than its raw bytes.
    friend void PrintTo(const NamedCase& c, std::ostream* out) { *out << c.name; }
};

class DumpNamedLines : public testing::TestWithParam<NamedCase> {};

TEST_P(DumpNamedLines, NameTheValues) {
    const NamedCase& c = GetParam();
    const MapPair maps = SpritePair();
    std::vector<std::string> arguments = c.options;
    arguments.push_back(maps.a);
    if (c.diff) {
        arguments.push_back(maps.b);
    }
    const ProgramRun plainRun = [&] {
        std::vector<std::string> plain = arguments;
        // Each case's options must hold --names: find would otherwise give end(), which erase does
        // not accept. Only the first occurrence goes, so a case should name it once.
        plain.erase(std::ranges::find(plain, "--names"));
        return RunDumpProgram(plain);
    }();
    const ProgramRun run = RunDumpProgram(arguments);
    EXPECT_EQ(run.status, plainRun.status);
    EXPECT_EQ(WithoutNames(run.OutLines()), plainRun.OutLines());
    EXPECT_TRUE(std::ranges::any_of(run.OutLines(), [&](const std::string& line) {
        return line.find(c.shown) != std::string::npos;
    })) << run.out;
}

// The last argument names each test after its case, so the names must be unique and usable in a
// test name. The spaces around some shown texts make a match cover whole fields: " type=201 ("
// cannot match inside a longer field name.
INSTANTIATE_TEST_SUITE_P(
    Modes, DumpNamedLines,
    testing::Values(
        NamedCase{
            "FieldsType", {"--fields", "--names"}, false, " type=201 (cultist with tommy gun) "},
        NamedCase{"FieldsReference",
                  {"--names", "--fields", "--kind", "wall"},
                  false,
                  "wall 0: x=0 y=0 point2=1 (wall of sector 0) nextwall=-1 nextsector=-1 "},
        NamedCase{"FieldsSector",
                  {"--fields", "--names"},
                  false,
                  " sectnum=0 (sector of 4 walls) statnum=0 (decoration) "},
        NamedCase{"MatchedDiff",
                  {"--diff", "--names"},
                  true,
                  "sprite 1 (sector 0): type 1 (player start) -> 2 (bloodbath start)"},
        NamedCase{"ByIndexDiff",
                  {"--diff", "--by-index", "--names", "--where", "type < 10"},
                  true,
                  "sprite 1 (sector 0): type 1 (player start) -> 2 (bloodbath start)"}),
    [](const testing::TestParamInfo<NamedCase>& param) { return std::string(param.param.name); });

class DumpNamesRefused : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DumpNamesRefused, OutsideFieldTexts) {
    const MapPair maps = SpritePair();
    std::vector<std::string> arguments = GetParam();
    arguments.push_back(maps.a);
    // A diff gets both maps, so that the refusal is about --names and not about a missing file.
    if (std::ranges::find(arguments, "--diff") != arguments.end()) {
        arguments.push_back(maps.b);
    }
    const ProgramRun run = RunDumpProgram(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tessary-dump: --names goes with the text of --fields or of a field diff (see "
              "tessary-dump --help)\n");
}

INSTANTIATE_TEST_SUITE_P(Options, DumpNamesRefused,
                         testing::Values(std::vector<std::string>{"--names"},
                                         std::vector<std::string>{"--fields", "--json", "--names"},
                                         std::vector<std::string>{"--diff", "--bytes", "--names"},
                                         std::vector<std::string>{"--diff", "--json", "--names"},
                                         std::vector<std::string>{"--check", "--names"}));

}  // namespace
}  // namespace testmap
