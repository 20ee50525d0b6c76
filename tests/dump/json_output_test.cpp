#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dump_test_maps.h"
#include "json_as_text.h"

// --json in every mode and variant: each line parses as an object with a type, and the objects
// hold what the text the same command prints without --json says, line for line; the exit
// status is the text's.
namespace testmap {
namespace {

// The older version: the mixed map with its first sprite in sector 1.
MapRecipe OlderVersion() {
    MapRecipe older = MixedMap();
    constexpr std::size_t kSectnum = 24;  // a sprite's sector, 16 bits
    older.records[kSprite][0].base[kSectnum] = 1;
    older.records[kSprite][0].base[kSectnum + 1] = 0;
    return older;
}

// Two versions of a map: a sector inserted before the others, so that the rest move and the
// sprite's unchanged sector number names another sector; a sector and two walls changed, a
// sprite deleted, a wall's extra record dropped, the revision counted on.
MapRecipe NewerVersion(const MapRecipe& older) {
    MapRecipe newer = older;
    newer.revisions = older.revisions + 1;
    newer.records[kSector][1].base[0] ^= 0x40;
    newer.records[kWall][0].base[5] ^= 0x01;
    newer.records[kWall][2].base[9] ^= 0x02;
    newer.records[kWall][1] = MakeRecord(kWall, 0x41, -1);
    newer.records[kSprite].pop_back();
    newer.records[kSector].insert(newer.records[kSector].begin(), MakeRecord(kSector, 0xE0, -1));
    return newer;
}

enum class Pair {
    Edited,   // the two versions, both good
    Damaged,  // the newer with a bad CRC and its last record cut off
};

struct MapFiles {
    std::string older;
    std::string newer;
};

MapFiles WritePair(Pair pair) {
    const MapRecipe older = OlderVersion();
    MapRecipe newer = NewerVersion(older);
    std::vector<std::uint8_t> newerBytes;
    if (pair == Pair::Damaged) {
        newer.corruptCrc = true;
        newerBytes = WriteMap(newer);
        newerBytes.resize(newerBytes.size() - 30);
    } else {
        newerBytes = WriteMap(newer);
    }
    const std::string name = pair == Pair::Edited ? "edited" : "damaged";
    return {WriteTempFile(name + "/older.map", WriteMap(older)),
            WriteTempFile(name + "/newer.map", newerBytes)};
}

struct JsonCase {
    const char* name;
    std::vector<std::string> options;
    Pair pair = Pair::Edited;
    // What the JSON must hold for the case to show anything, as compact JSON text.
    std::vector<std::string> holds;

    friend void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }
};

bool IsDiff(const JsonCase& c) {
    return std::ranges::count(c.options, "--diff") > 0;
}

std::vector<std::string> WithFiles(std::vector<std::string> options, const MapFiles& files,
                                   bool diff) {
    if (diff) {
        options.push_back(files.older);
    }
    options.push_back(files.newer);
    return options;
}

class DumpJson : public testing::TestWithParam<JsonCase> {};

TEST_P(DumpJson, SaysWhatTheTextSays) {
    const JsonCase& c = GetParam();
    const MapFiles files = WritePair(c.pair);
    const bool diff = IsDiff(c);
    const ProgramRun text = RunDumpProgram(WithFiles(c.options, files, diff));
    std::vector<std::string> jsonOptions = c.options;
    jsonOptions.emplace_back("--json");
    const ProgramRun json = RunDumpProgram(WithFiles(jsonOptions, files, diff));

    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(json.err, "");
    ASSERT_EQ(text.err, "");
    const std::vector<Json> objects = ParseJsonLines(json.out);
    ASSERT_FALSE(objects.empty());
    // The file-level facts come first: one map object per file.
    const std::size_t maps = diff ? 2 : 1;
    ASSERT_GE(objects.size(), maps);
    for (std::size_t i = 0; i < maps; ++i) {
        EXPECT_EQ(objects[i]["type"], "map") << objects[i].dump();
    }
    EXPECT_EQ(OfType(objects, "map").size(), maps);
    if (diff) {
        EXPECT_EQ(objects[0]["file"], files.older);
        EXPECT_EQ(objects[1]["file"], files.newer);
        EXPECT_EQ(DiffTextOf(objects), text.OutLines()) << json.out;
    } else {
        EXPECT_EQ(objects[0]["file"], files.newer);
        EXPECT_EQ(FieldsTextOf(objects), FieldsTextKept(text.OutLines())) << json.out;
    }
    for (const std::string& part : c.holds) {
        EXPECT_NE(json.out.find(part), std::string::npos) << part << " in\n" << json.out;
    }
}

// A change's members, written compactly as the program writes them.
const std::string kDeleted = R"("status":"deleted")";
const std::string kInserted = R"("status":"inserted")";
const std::string kChanged = R"("status":"changed")";
const std::string kMoved = R"("status":"moved")";

INSTANTIATE_TEST_SUITE_P(
    Modes, DumpJson,
    testing::Values(
        JsonCase{
            "Fields", {"--fields"}, Pair::Edited, {R"("type":"record","file")", R"("extra":{)"}},
        JsonCase{"FieldsOfWallsFromOne",
                 {"--fields", "--kind", "wall", "--records", "1-"},
                 Pair::Edited,
                 {R"("kind":"wall","index":1,)", R"("extra":null)"}},
        JsonCase{"FieldsOfADamagedMap",
                 {"--fields"},
                 Pair::Damaged,
                 {R"("crcOk":false,"truncated":true,"damaged":true)"}},
        JsonCase{"Matched",
                 {"--diff"},
                 Pair::Edited,
                 {R"("type":"headerChange","name":"mapRevisions")", kDeleted, kInserted, kChanged,
                  R"("extraRecordOnlyIn":"A")", R"("aNote":)"}},
        JsonCase{"MatchedWithMoves", {"--diff", "--moves"}, Pair::Edited, {kMoved}},
        JsonCase{"MatchedAllFields", {"--diff", "--all-fields"}, Pair::Edited, {kChanged}},
        JsonCase{"MatchedSummaries", {"--diff", "--stat"}, Pair::Edited, {R"("moved":)"}},
        JsonCase{"MatchedFiltered",
                 {"--diff", "--moves", "--kind", "sector", "--records", "0-1"},
                 Pair::Edited,
                 {R"("kind":"sector")"}},
        JsonCase{"ByIndex",
                 {"--diff", "--by-index"},
                 Pair::Edited,
                 {kChanged, kDeleted, kInserted, R"("compared":)"}},
        JsonCase{"ByIndexFiltered",
                 {"--diff", "--by-index", "--records", "2-"},
                 Pair::Edited,
                 {R"("indexA":2)"}},
        JsonCase{"Bytes", {"--diff", "--bytes"}, Pair::Edited, {R"("baseOffsets":[)"}},
        JsonCase{
            "BytesSummaries", {"--diff", "--bytes", "--stat"}, Pair::Edited, {R"("compared":)"}},
        JsonCase{
            "MatchedDamaged", {"--diff"}, Pair::Damaged, {R"("side":"B")", R"("crcOk":false)"}},
        JsonCase{"BytesDamaged", {"--diff", "--bytes"}, Pair::Damaged, {R"("truncated":true)"}}),
    [](const testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

// Only --fields and --diff write JSON, and JSON is never coloured: the rest is refused before
// any file is read, with nothing on standard output.
TEST(DumpJsonRefused, OtherModesAndColour) {
    const std::string map = WriteTempFile("refused.map", WriteMap(MixedMap()));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--json", map},
         "--json goes with --fields, --diff or --check; the plain dump is text only"},
        {{"--json", "--log", map},
         "--json goes with --fields, --diff or --check; --log prints the window's lines"},
        {{"--textconv", "--fields", "--json", map},
         "--textconv is git's text; --json goes with --fields, --diff or --check"},
        {{"--json", "--git-diff", map, map, "0", "100644", map, "1", "100644"},
         "--json goes with --fields, --diff or --check; --git-diff writes git's text"},
        {{"--diff", "--json", "--color=always", map, map},
         "--json is never coloured; --color=always goes with the text report"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = RunDumpProgram(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tessary-dump: " + message + " (see tessary-dump --help)\n");
    }
}

// A file that cannot be read gives its message and no JSON at all, not half a report.
TEST(DumpJsonRefused, UnreadableFileWritesNoObject) {
    const std::string map = WriteTempFile("present.map", WriteMap(MixedMap()));
    const std::string absent = TempFolder() + "/absent.map";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--fields", "--json", absent},
          std::vector<std::string>{"--diff", "--json", map, absent}}) {
        const ProgramRun run = RunDumpProgram(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("absent.map: cannot be opened"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace testmap
