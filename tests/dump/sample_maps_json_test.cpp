/*
 * Each test lists its files with MapsIn and runs the program twice on the same arguments, once
 * with --json and once without. The JSON lines are parsed and turned back into text lines, which
 * must equal those of the plain run. The text output is thus the yardstick, and a change to one
 * form alone shows up as a failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "json_as_text.h"
#include "mapfile/utf8_path.h"

// --json on the real maps and revisions beside the project: a record object for every record
// the map counts, and the same facts as the text, for every map and every pair.
namespace testmap {
namespace {

// Takes the files whose whole path ends in the given text, so "-a.map" picks just the older half
// of each revision pair. An empty folder name gives an empty list, on which the tests skip.
// Sorting gives a fixed order, which directory_iterator doesn't promise.
std::vector<std::string> MapsIn(const std::string& folder, const std::string& ending) {
    std::vector<std::string> maps;
    if (folder.empty()) {
        return maps;
    }
    for (const auto& entry : std::filesystem::directory_iterator(tessary::PathFromUtf8(folder))) {
        const std::string path = tessary::Utf8FromPath(entry.path());
        if (path.ends_with(ending)) {
            maps.push_back(path);
        }
    }
    std::ranges::sort(maps);
    return maps;
}

TEST(SampleMapsDumpJson, ARecordObjectForEveryRecord) {
    const std::vector<std::string> maps = MapsIn(SampleMapsFolder(), ".map");
    if (maps.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    constexpr std::array<std::pair<const char*, const char*>, 3> kCounts = {
        {{"sector", "numSectors"}, {"wall", "numWalls"}, {"sprite", "numSprites"}}};
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        const ProgramRun json = RunDumpProgram({"--fields", "--json", path});
        const ProgramRun text = RunDumpProgram({"--fields", path});
        EXPECT_EQ(json.status, 0);
        EXPECT_EQ(json.err, "");
        const std::vector<Json> objects = ParseJsonLines(json.out);
        // Calling front() on an empty vector is undefined, so the test must stop here if nothing
        // was parsed.
        ASSERT_FALSE(objects.empty());
        const Json& map = objects.front();
        ASSERT_EQ(map["type"], "map");
        EXPECT_EQ(map["crcOk"], true);
        EXPECT_EQ(map["damaged"], false);
        const std::vector<Json> records = OfType(objects, "record");
        // The map object is the one object that isn't a record; any further kind of object would
        // break this sum.
        EXPECT_EQ(records.size() + 1, objects.size());
        for (const auto& [kind, count] : kCounts) {
            const auto ofKind = std::ranges::count_if(
                records, [&](const Json& record) { return record["kind"] == kind; });
            // The objects are counted against both the header's number and the map object's own
            // tally, so neither can drift unnoticed.
            EXPECT_EQ(ofKind, map["header"][count].get<std::int64_t>()) << kind;
            EXPECT_EQ(ofKind, map["records"][kind].get<std::int64_t>()) << kind;
        }
        EXPECT_EQ(FieldsTextOf(objects), FieldsTextKept(text.OutLines()));
    }
}

TEST(SampleMapsDumpJson, RevisionDiffsSayWhatTheTextSays) {
    const std::vector<std::string> older = MapsIn(RevisionsFolder(), "-a.map");
    if (older.empty()) {
        GTEST_SKIP() << "no revisions beside the project";
    }
    for (const std::string& a : older) {
        // The 6 characters cut off are "-a.map": "x-a.map" becomes "x-b.map".
        const std::string b = a.substr(0, a.size() - 6) + "-b.map";
        for (const char* variant : {"--moves", "--by-index", "--bytes"}) {
            SCOPED_TRACE(a + " " + variant);
            const ProgramRun text = RunDumpProgram({"--diff", variant, a, b});
            const ProgramRun json = RunDumpProgram({"--diff", variant, "--json", a, b});
            // The status is compared with the text run's and not with 0, so a pair that differs
            // needs no expected status of its own.
            EXPECT_EQ(json.status, text.status);
            EXPECT_EQ(json.err, "");
            EXPECT_EQ(DiffTextOf(ParseJsonLines(json.out)), text.OutLines());
        }
    }
}

}  // namespace
}  // namespace testmap
