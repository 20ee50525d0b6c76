/*
 * Runs the dump program twice on the same maps, without and with --where, and derives the expected
 * filtered output from the unfiltered one. AboutARecord decides which lines the query may remove;
 * each case names, by pieces of text, which of those must stay. A second suite feeds queries and
 * option mixes that must be refused and compares the error output line by line. Both suites are
 * tables of cases run by one test body each, so a new mode or message usually needs only a new
 * entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"
#include "room_pair.h"

// --where keeps the lines of the records for which its query holds, in every mode that lists
// records: the program's own unfiltered output, less the record lines of the others, is what
// each must print, with the same exit status. A query that is no query stops the program
// before it prints anything, pointing at the place.
namespace testmap {
namespace {

// A line about a record: in the text one starting with a kind's name and a blank ("wall 3:",
// "sprite A 1 = B 1:", "sprites A 5-7:"), in JSON a record, change or problem object.
bool AboutARecord(const std::string& line) {
    // The blank matters: a summary line such as "wall: 1 changed," has a colon right after the
    // kind, so it does not count as a record line and must survive the filter.
    for (const char* kind : {"sector", "wall", "sprite"}) {
        if (line.starts_with(std::string(kind) + " ") ||
            line.starts_with(std::string(kind) + "s ")) {
            return true;
        }
    }
    // JSON lines are recognised by their type member, wherever in the line it stands. Objects of
    // other types count as surroundings and must be kept.
    return std::ranges::any_of(
        std::vector<std::string>{"\"type\":\"record\"", "\"type\":\"change\"",
                                 "\"type\":\"problem\""},
        [&](const std::string& type) { return line.find(type) != std::string::npos; });
}

struct WhereCase {
    // Becomes part of the test's name, so it must consist of letters and digits and be unique
    // within the suite.
    const char* name;
    std::vector<std::string> mode;   // the options of the unfiltered run
    // May hold --kind or --records beside --where; the unfiltered run does not get them, so what
    // they remove must be missing from kept too.
    std::vector<std::string> where;  // added to them
    bool diff;
    // Plain substrings, matched anywhere in a line. The colon in "sprite 1:" keeps it from
    // matching a sprite 10 as well.
    std::vector<std::string> kept;  // what each record line kept holds one of
    std::string shown;              // a kept line holds it

    // GoogleTest finds this by its name and prints the case's name in messages instead of the
    // bytes of the struct.
    friend void PrintTo(const WhereCase& c, std::ostream* out) { *out << c.name; }
};

class DumpWhereOutput : public testing::TestWithParam<WhereCase> {};

// The expectation is computed from the unfiltered run, so a change to the wording of headers or
// summaries needs no edit here, while the pieces in kept and shown do depend on the wording of
// record lines.
TEST_P(DumpWhereOutput, KeepsTheLinesOfMatchingRecords) {
    const WhereCase& c = GetParam();
    const MapPair maps = SpritePair();
    std::vector<std::string> files = {maps.a};
    if (c.diff) {
        files.push_back(maps.b);
    }
    std::vector<std::string> plain = c.mode;
    plain.insert(plain.end(), files.begin(), files.end());
    std::vector<std::string> narrowed = c.mode;
    narrowed.insert(narrowed.end(), c.where.begin(), c.where.end());
    narrowed.insert(narrowed.end(), files.begin(), files.end());
    const ProgramRun whole = RunDumpProgram(plain);
    const ProgramRun filtered = RunDumpProgram(narrowed);

    // Hiding records must not change the verdict: a diff that shows only some of its changes still
    // exits as the whole one does.
    EXPECT_EQ(filtered.status, whole.status);
    EXPECT_EQ(filtered.err, "");
    std::vector<std::string> expected;
    // A line stays if it is about no record or holds one of the kept pieces. In the case "Fields",
    // the lines of sprites 0 and 2 stay, those of sprites 1 and 3 and of the sectors and walls go,
    // and the rest stays in its place.
    std::ranges::copy_if(
        whole.OutLines(), std::back_inserter(expected), [&](const std::string& line) {
            return !AboutARecord(line) || std::ranges::any_of(c.kept, [&](const std::string& kept) {
                return line.find(kept) != std::string::npos;
            });
        });
    EXPECT_EQ(filtered.OutLines(), expected) << whole.out;
    // Without this, a case whose query matches everything would pass even if --where did nothing.
    EXPECT_LT(expected.size(), whole.OutLines().size()) << "the query leaves out nothing";
    // Guards the other side: were the kept pieces to match no line at all, an output without
    // records would satisfy the comparison above.
    EXPECT_TRUE(std::ranges::any_of(filtered.OutLines(), [&](const std::string& line) {
        return line.find(c.shown) != std::string::npos;
    })) << filtered.out;
}

// In "FieldsOfEveryKind", && binds tighter than ||: sprite 3 with x=400 fails x < 400 and stays
// through its type 20. "FieldsWithRecords" joins the options: the range 1-2 removes sprites 0 and
// 3, the query removes sprite 1. "MatchedEitherSide" looks for type 2, which sprite 1 has only in
// B, and "MatchedDeleted" for a sprite found only in A, so a match on one side is enough.
// "FieldsOfAKind" writes PICNUM in capitals, which must name the same field as picnum.
INSTANTIATE_TEST_SUITE_P(
    Modes, DumpWhereOutput,
    testing::Values(
        WhereCase{"Fields",
                  {"--fields"},
                  {"--where", "type == 201"},
                  false,
                  {"sprite 0:", "sprite 2:"},
                  "sprite 2: x=300"},
        WhereCase{"FieldsOfAKind",
                  {"--fields"},
                  {"--kind", "wall", "--where=PICNUM == 200"},
                  false,
                  {"wall "},
                  "wall 3: x=0 y=2048"},
        // Sectors and walls have no type of 201 and sectors no x: those tests are false there.
        WhereCase{"FieldsOfEveryKind",
                  {"--fields"},
                  {"--where", "x >= 200 && x < 400 || type == 20"},
                  false,
                  {"sprite 1:", "sprite 2:", "sprite 3:"},
                  "sprite 3: x=400"},
        WhereCase{"FieldsWithRecords",
                  {"--fields"},
                  {"--where", "!(type == 1)", "--records", "1-2", "--kind", "sprite"},
                  false,
                  {"sprite 2:"},
                  "sprite 2:"},
        WhereCase{"BytesText",
                  {"--textconv"},
                  {"--where", "type == 20"},
                  false,
                  {"sprite 3:"},
                  "sprite 3: "},
        WhereCase{"FieldsJson",
                  {"--fields", "--json"},
                  {"--where", "type == 201"},
                  false,
                  {"\"kind\":\"sprite\",\"index\":0,", "\"kind\":\"sprite\",\"index\":2,"},
                  "\"kind\":\"sprite\",\"index\":2,"},
        WhereCase{"MatchedEitherSide",
                  {"--diff"},
                  {"--where", "type == 2"},
                  true,
                  {"sprite 1 (sector 0):"},
                  "sprite 1 (sector 0): type 1 -> 2"},
        WhereCase{"MatchedChanged",
                  {"--diff"},
                  {"--where", "type == 201"},
                  true,
                  {"sprite 0 (sector 0):"},
                  "sprite 0 (sector 0): x 100 -> 150"},
        WhereCase{"MatchedDeleted",
                  {"--diff"},
                  {"--where", "type == 20"},
                  true,
                  {"sprite A 3:"},
                  "sprite A 3: deleted"},
        WhereCase{"MatchedJson",
                  {"--diff", "--json"},
                  {"--where", "type == 201"},
                  true,
                  {"\"indexA\":0,"},
                  "\"kind\":\"sprite\",\"status\":\"changed\",\"indexA\":0,"},
        WhereCase{"ByIndexDeleted",
                  {"--diff", "--by-index"},
                  {"--where", "type >= 20"},
                  true,
                  {"sprite 0 (sector 0):", "sprite 3:"},
                  "sprite 3: only in A"},
        WhereCase{"BytesOfAKindInB",
                  {"--diff", "--bytes", "--kind", "wall"},
                  {"--where", "picnum == 201"},
                  true,
                  {"wall 1 (sector 0):"},
                  "wall 1 (sector 0): base"},
        // The findings of the little map are notes, which --check prints only when asked.
        WhereCase{"Check",
                  {"--check", "--severity", "note"},
                  {"--where", "type == 201"},
                  false,
                  {"sprite 2 (sector 0):"},
                  "sprite 2 (sector 0): index 0"},
        WhereCase{"CheckJson",
                  {"--check", "--json", "--severity", "note"},
                  {"--where", "type == 1"},
                  false,
                  {"\"index\":1,"},
                  "\"check\":\"index-not-position\""}),
    [](const testing::TestParamInfo<WhereCase>& param) { return std::string(param.param.name); });

// A command line that must end with status 2, given without its map files, which the test appends.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;  // before the files
    bool diff;
    // The whole of standard error. Where a query is at fault, three lines: the message, the query
    // indented by two blanks, and a caret under the place.
    std::vector<std::string> err;

    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class DumpWhereRefused : public testing::TestWithParam<RefusedCase> {};

// The maps are sound and put last, so the refusal is due to the arguments of the case.
TEST_P(DumpWhereRefused, PointsAtThePlaceAndPrintsNothing) {
    const RefusedCase& c = GetParam();
    const MapPair maps = SpritePair();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(maps.a);
    if (c.diff) {
        arguments.push_back(maps.b);
    }
    const ProgramRun run = RunDumpProgram(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Compares all lines at once, so an additional line fails as surely as a wrong one.
    EXPECT_EQ(run.ErrLines(), c.err);
}

// Columns count from 0, and the caret stands two further right because of the indent. In "x > 0 &&
// statnum == 10" the name starts at column 9, so 11 blanks precede the caret; in "type ==" the
// missing number is reported at column 7, just past the end. In "WithoutText" the option comes
// last, so it takes the appended map path as its query and no file remains, which explains "got
// 0".
INSTANTIATE_TEST_SUITE_P(
    Texts, DumpWhereRefused,
    testing::Values(
        RefusedCase{"UnknownName",
                    {"--fields", "--where", "tpye == 1"},
                    false,
                    {"tessary-dump: --where: column 0: unknown field 'tpye' for sector, wall or "
                     "sprite records; nearest: type, state, txID (see tessary-dump --help)",
                     "  tpye == 1", "  ^"}},
        RefusedCase{"NameNoChosenKindHas",
                    {"--diff", "--where", "x > 0 && statnum == 10", "--kind", "wall"},
                    true,
                    {"tessary-dump: --where: column 9: unknown field 'statnum' for wall records; "
                     "nearest: state, cstat, picnum (see tessary-dump --help)",
                     "  x > 0 && statnum == 10", "           ^"}},
        RefusedCase{"MissingOperand",
                    {"--check", "--where=type =="},
                    false,
                    {"tessary-dump: --where: column 7: expected a number after '==', found the "
                     "end (see tessary-dump --help)",
                     "  type ==", "         ^"}},
        RefusedCase{"StrayCharacter",
                    {"--fields", "--json", "--where", "(type == 1) # x"},
                    false,
                    {"tessary-dump: --where: column 12: unexpected character '#' (see "
                     "tessary-dump --help)",
                     "  (type == 1) # x", "              ^"}},
        RefusedCase{"WithLog",
                    {"--log", "--where", "type == 1"},
                    false,
                    {"tessary-dump: --where chooses records; --log shows none (see tessary-dump "
                     "--help)"}},
        RefusedCase{"WithoutText",
                    {"--fields", "--where"},
                    false,
                    {"tessary-dump: expected one map file, got 0 (see tessary-dump --help)"}}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace testmap
