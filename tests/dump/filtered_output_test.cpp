/*
 * Runs each case twice over the same files, once with a mode's options alone and once with the
 * filter's options added, and checks the second output against the first. EditedPair writes the
 * files, Plus builds both command lines, and StartsWithAny picks from the first output the lines
 * that the case says must stay. Because that expectation comes from the program itself, each case
 * also names one literal line that must appear, which ties the comparison to known text. The
 * prefix lists shared by the cases are built with Join from constants defined above their use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dump_test_maps.h"

// --kind and --records leave out the lines of other records in every mode, --stat leaves only
// each kind's summary, and neither changes the exit status: the program's own unfiltered
// output, less the lines left out, is what each must print.
namespace testmap {
namespace {

// Two versions of a map: sector 1, wall 0 and wall 2 changed, sprite 1 deleted, a sector
// inserted.
struct MapPair {
    // Path of the older file. It goes first on the command line, so a diff reports it as A and
    // counts its deleted records by its own indexes.
    std::string a;
    std::string b;
};

// Each call writes the same two file names again, so every case starts from identical content.
MapPair EditedPair() {
    const MapRecipe older = MixedMap();
    MapRecipe newer = older;
    newer.revisions = older.revisions + 1;
    // Flipping a bit with XOR changes the byte whatever it held, so the record is sure to differ.
    newer.records[kSector][1].base[0] ^= 0x40;
    newer.records[kWall][0].base[5] ^= 0x01;
    newer.records[kWall][2].base[9] ^= 0x02;
    newer.records[kSprite].pop_back();
    // Appending leaves sectors 0 to 2 at their indexes. The new one is sector 3, which by index
    // exists only in B.
    newer.records[kSector].push_back(MakeRecord(kSector, 0xE0, -1));
    return {WriteTempFile("older.map", WriteMap(older)),
            WriteTempFile("newer.map", WriteMap(newer))};
}

// The file paths go after all options. With both false only the older map is named, as the modes
// that list a single map need.
std::vector<std::string> Plus(std::vector<std::string> options, const MapPair& maps,
                              bool both = true) {
    options.push_back(maps.a);
    if (both) {
        options.push_back(maps.b);
    }
    return options;
}

struct FilterCase {
    const char* name;
    // Must not be empty: the test reads its first element, and "--diff" there is what makes it
    // pass two files.
    std::vector<std::string> mode;    // the options of the unfiltered run
    std::vector<std::string> filter;  // added to them
    // Prefixes, so their endings matter: "wall:" keeps only the summary line, "wall 0:" one
    // record's line, and "wall" both of these.
    std::vector<std::string> kept;    // the starts of the lines the filter keeps
    // Compared with whole lines, not as a prefix, and must occur exactly once.
    std::string text;                 // a line the filtered output must hold

    // GoogleTest finds this through argument-dependent lookup and shows the label in failures;
    // without it the parameter would be printed as raw bytes.
    friend void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }
};

bool StartsWithAny(const std::string& line, const std::vector<std::string>& starts) {
    return std::ranges::any_of(starts,
                               [&](const std::string& start) { return line.starts_with(start); });
}

class DumpFilteredOutput : public testing::TestWithParam<FilterCase> {};

TEST_P(DumpFilteredOutput, LeavesOutTheOtherLines) {
    const FilterCase& c = GetParam();
    const MapPair maps = EditedPair();
    const bool diff = c.mode.front() == "--diff";
    const ProgramRun whole = RunDumpProgram(Plus(c.mode, maps, diff));
    std::vector<std::string> options = c.mode;
    options.insert(options.end(), c.filter.begin(), c.filter.end());
    const ProgramRun filtered = RunDumpProgram(Plus(options, maps, diff));

    // The status is compared with the unfiltered run's, not with a fixed number, so a diff must
    // report the same result even when the filter hides some of the differences.
    EXPECT_EQ(filtered.status, whole.status);
    EXPECT_EQ(filtered.err, "");
    std::vector<std::string> expected;
    // copy_if keeps the order of the lines, so the comparison below also fails if filtering
    // reorders them.
    std::ranges::copy_if(whole.OutLines(), std::back_inserter(expected),
                         [&](const std::string& line) { return StartsWithAny(line, c.kept); });
    EXPECT_EQ(filtered.OutLines(), expected) << whole.out;
    // Guards the case itself: if its prefixes kept every line, a program that ignored the filter
    // would pass.
    EXPECT_LT(expected.size(), whole.OutLines().size()) << "the filter leaves out nothing";
    EXPECT_EQ(std::ranges::count(filtered.OutLines(), c.text), 1) << filtered.out;
}

// The lines every listing of one map keeps: the header values and the decoder's lines.
const std::vector<std::string> kMapHeader = {"MapRevisions", "Num", "x", "4 bytes", "CRC"};

// Takes first by value, so the shared constants stay as they are. It also runs while this file's
// constants are initialised, in their order of definition, so a list passed to it there must be
// defined earlier.
std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// --fields names every header value.
const std::vector<std::string> kFieldsHeader = Join(
    kMapHeader, {"Start", "SkyExponent", "Visibility", "SongId", "ParallaxType", "Name", "Pad"});

const std::vector<std::string> kText = {"--textconv"};
const std::vector<std::string> kFields = {"--fields"};
const std::vector<std::string> kMatched = {"--diff"};
const std::vector<std::string> kByIndex = {"--diff", "--by-index"};
const std::vector<std::string> kBytes = {"--diff", "--bytes"};
// The lines every diff keeps: the files and the header values that differ.
const std::vector<std::string> kDiffHeader = {"A: ", "B: ", "MapRevisions", "NumSectors",
                                              "NumSprites"};

// Summaries count whole kinds even under --records: with "0" only wall 0 is listed, yet the line
// still says 2 of 3 walls differ. Deleted records are selected by their index in A and inserted
// ones by their index in B, so "3" finds sector B 3 although A ends at 2. A range such as "2-" has
// no upper end. The --stat cases spell out their prefixes without kDiffHeader, because the
// differing header values go too.
INSTANTIATE_TEST_SUITE_P(
    Modes, DumpFilteredOutput,
    testing::Values(
        FilterCase{
            "TextKind", kText, {"--kind", "wall"}, Join(kMapHeader, {"wall "}), "NumWalls = 3"},
        FilterCase{"TextRecords",
                   kText,
                   {"--records", "1-1"},
                   Join(kMapHeader, {"sector 1:", "wall 1:", "sprite 1:"}),
                   "CRC OK"},
        FilterCase{"FieldsKindAndRecords",
                   kFields,
                   {"--kind=sprite", "--records=1-"},
                   Join(kFieldsHeader, {"sprite 1:"}),
                   "NumSprites = 2"},
        FilterCase{"MatchedKind",
                   kMatched,
                   {"--kind", "wall"},
                   Join(kDiffHeader, {"wall"}),
                   "wall: 2 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged"},
        FilterCase{"MatchedRecords",
                   kMatched,
                   {"--records", "1-2"},
                   Join(kDiffHeader,
                        {"sector:", "wall:", "sprite:", "sector 1:", "wall 2:", "sprite A 1:"}),
                   "sprite A 1: deleted"},
        FilterCase{"MatchedInsertedByIndexInB",
                   kMatched,
                   {"--kind", "sector", "--records", "3"},
                   Join(kDiffHeader, {"sector:", "sector B 3:"}),
                   "sector B 3: inserted"},
        FilterCase{"ByIndexKind",
                   kByIndex,
                   {"--kind", "sprite"},
                   Join(kDiffHeader, {"sprite"}),
                   "sprite 1: only in A"},
        FilterCase{"ByIndexRecords",
                   kByIndex,
                   {"--records", "0"},
                   Join(kDiffHeader, {"sector:", "wall:", "sprite:", "wall 0:"}),
                   "wall: 2 of 3 records differ, 0 only in A, 0 only in B"},
        FilterCase{"BytesRecords",
                   kBytes,
                   {"--records", "2-"},
                   Join(kDiffHeader, {"sector:", "sector 3:", "wall:", "sprite:", "wall 2:"}),
                   "wall 2: base 9"},
        FilterCase{"MatchedStat",
                   kMatched,
                   {"--stat"},
                   {"A: ", "B: ", "sector:", "wall:", "sprite:"},
                   "sprite: 0 changed, 1 deleted, 0 inserted, 0 moved, 1 unchanged"},
        FilterCase{"ByIndexStatOfAKind",
                   kByIndex,
                   {"--stat", "--kind", "sector"},
                   {"A: ", "B: ", "sector:"},
                   "sector: 1 of 3 records differ, 0 only in A, 1 only in B"}),
    [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace testmap
