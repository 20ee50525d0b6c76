/*
 * Runs the dump program on each map found in the sample folder and holds its text output against
 * itself. One test compares the number of record lines with the counts in the header, then diffs
 * the map with itself. The other rebuilds every fields line from the bytes the plain dump shows
 * and expects the --fields run to print the same. Both take their paths from SampleMaps and skip
 * when it returns none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "dump_test_maps.h"
#include "program_kind.h"

namespace testmap {
namespace {

std::vector<std::string> SampleMaps() {
    std::vector<std::string> maps;
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        return maps;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is case-sensitive where paths are, and the order of the list is whatever
        // the directory gives; each map is checked on its own, so the order doesn't matter.
        if (entry.path().extension() == ".map") {
            maps.push_back(entry.path().string());
        }
    }
    return maps;
}

// Splits at whitespace and reads each word as hexadecimal, so "0a ff" gives 10 and 255. A word
// that doesn't start as a hex number makes stoi throw.
std::vector<std::uint8_t> ParseCells(const std::string& cells) {
    std::vector<std::uint8_t> bytes;
    std::istringstream words(cells);
    for (std::string word; words >> word;) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

// The fields line of the record a byte line shows: "wall 3: 00 01 ... | extra 05 ..." becomes
// "wall 3: x=... | reference=...", by the catalogue.
std::string FieldsLineFromBytesLine(const std::string& line) {
    const std::size_t colon = line.find(':');
    const std::string prefix = line.substr(0, colon + 1);
    const std::string kindName = prefix.substr(0, prefix.find(' '));
    const tessary::ObjectKind kind =
        ProgramKind(static_cast<int>(std::ranges::find(kKindNames, kindName) - kKindNames.begin()));
    // The separator must be present, as both cuts count from it. In "wall 3: 00 01 | extra 05" the
    // colon is at 6 and the bar at 13, so the base cells are the 6 characters " 00 01".
    const std::size_t bar = line.find(" | ");
    tessary::RecordSlot slot;
    const std::vector<std::uint8_t> base = ParseCells(line.substr(colon + 1, bar - colon - 1));
    // The copy checks no bound: the line may not show more bytes than slot.Base holds.
    std::ranges::copy(base, slot.Base.begin());
    const std::string rest = line.substr(bar + 3);
    // Without an extra part, slot.Extra stays as it was constructed.
    if (rest.starts_with("extra")) {
        const std::vector<std::uint8_t> extra = ParseCells(rest.substr(5));
        std::ranges::copy(extra, slot.Extra.begin());
    }
    std::string fields;
    // What follows the kind name is " 3:"; stoi skips the space and stops at the colon, giving 3.
    tessary::dump::AppendRecordFieldsLine(fields, kind, std::stoi(prefix.substr(kindName.size())),
                                          slot);
    // Drops the line end, which the lines from OutLines don't carry.
    fields.pop_back();
    return fields;
}

// The first line that starts with the name and " = " decides. When there is none, the failure is
// recorded and -1 returned, which no count of records can equal.
int HeaderValue(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        if (line.starts_with(name + " = ")) {
            return std::stoi(line.substr(name.size() + 3));
        }
    }
    ADD_FAILURE() << "no " << name << " line";
    return -1;
}

// Every real map beside the project dumps with a good CRC and a line for each of its records,
// and compares equal to itself.
TEST(SampleMapsDump, EveryMapDumpsWithCrcOk) {
    const std::vector<std::string> maps = SampleMaps();
    if (maps.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        const ProgramRun run = RunDumpProgram({path});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = run.OutLines();
        EXPECT_EQ(std::ranges::count(lines, "CRC OK"), 1);
        EXPECT_EQ(std::ranges::count(lines, "4 bytes left."), 1);
        const std::vector<std::string> records = RecordLinesOf(lines);
        const std::array<std::pair<const char*, const char*>, 3> kinds = {
            {{"sector ", "NumSectors"}, {"wall ", "NumWalls"}, {"sprite ", "NumSprites"}}};
        for (const auto& kind : kinds) {
            EXPECT_EQ(
                std::ranges::count_if(
                    records, [&](const std::string& line) { return line.starts_with(kind.first); }),
                HeaderValue(lines, kind.second))
                << kind.second;
        }

        const ProgramRun self = RunDumpProgram({"--diff", path, path});
        EXPECT_EQ(self.status, 0) << self.out;
    }
}

// --fields of every real map: the same header lines and one line per record as the byte text,
// each record's values those the catalogue reads from the bytes the byte text shows.
TEST(SampleMapsDump, EveryMapDumpsItsFields) {
    const std::vector<std::string> maps = SampleMaps();
    if (maps.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        const ProgramRun bytes = RunDumpProgram({path});
        const ProgramRun fields = RunDumpProgram({"--fields", path});
        EXPECT_EQ(fields.status, 0);
        EXPECT_EQ(fields.err, "");
        EXPECT_EQ(WindowRowLinesOf(HeaderLinesOf(fields.OutLines())),
                  HeaderLinesOf(bytes.OutLines()));
        const std::vector<std::string> byteRecords = RecordLinesOf(bytes.OutLines());
        const std::vector<std::string> fieldRecords = RecordLinesOf(fields.OutLines());
        // The loop indexes both lists by the size of one, so a mismatch has to end the test here.
        ASSERT_EQ(fieldRecords.size(), byteRecords.size());
        for (std::size_t i = 0; i < fieldRecords.size(); ++i) {
            EXPECT_EQ(fieldRecords[i], FieldsLineFromBytesLine(byteRecords[i]));
        }
    }
}

}  // namespace
}  // namespace testmap
