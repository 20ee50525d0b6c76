/*
 * Checks the text dump of a map line by line against text worked out from the recipe the map was
 * built from. A MapRecipe goes through WriteMap to bytes, DumpLines turns those bytes into lines,
 * and the Expected helpers supply the lines to compare. Single tests cover a mixed map, a bad CRC
 * and a changed revision, while two parameterised suites vary the extra record lengths and the
 * limits on how many records are kept. Those suites compare record lines and header lines
 * separately, since the decoder's notes stand among the header lines.
 */
#include <gtest/gtest.h>

#include "dump_test_maps.h"

namespace testmap {
namespace {

TEST(MapText, EveryKindWithAndWithoutExtraRecords) {
    const MapRecipe recipe = MixedMap();
    const std::vector<std::uint8_t> bytes = WriteMap(recipe);
    EXPECT_EQ(DumpLines(bytes, "mixed.map"), ExpectedText(recipe, bytes));
}

TEST(MapText, BadCrcIsShownAndTheRecordsStillListed) {
    MapRecipe recipe = MixedMap();
    recipe.corruptCrc = true;
    const std::vector<std::uint8_t> bytes = WriteMap(recipe);
    EXPECT_EQ(DumpLines(bytes, "bad-crc.map"), ExpectedText(recipe, bytes));
}

// The reason the dump exists: a save under the next revision scrambles every record anew,
// yet the records' lines stay the same and only the revision and the CRC lines change.
TEST(MapText, AnotherRevisionChangesOnlyTheRevisionAndCrcLines) {
    MapRecipe first = MixedMap();
    MapRecipe second = first;
    second.revisions = first.revisions + 1;
    const std::vector<std::uint8_t> firstBytes = WriteMap(first);
    const std::vector<std::uint8_t> secondBytes = WriteMap(second);
    ASSERT_EQ(firstBytes.size(), secondBytes.size());
    // Guards the test's premise: byte 173 belongs to the first record as stored. If it were the
    // same in both files, equal record lines below would not show that the dump sees through the
    // scrambling.
    ASSERT_NE(firstBytes[171 + 2], secondBytes[171 + 2])
        << "the first record's bytes as stored differ";

    const std::vector<std::string> firstLines = DumpLines(firstBytes, "rev1.map");
    const std::vector<std::string> secondLines = DumpLines(secondBytes, "rev2.map");
    // Fatal on purpose, because the loop below uses one index for both lists.
    ASSERT_EQ(firstLines.size(), secondLines.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < firstLines.size(); ++i) {
        if (firstLines[i] != secondLines[i]) {
            // Keeps the text before the first space, which names the line whatever value follows
            // it.
            changed.push_back(secondLines[i].substr(0, secondLines[i].find(' ')));
        }
    }
    EXPECT_EQ(changed, (std::vector<std::string>{"MapRevisions", "CRC"}));
}

// Extra lengths the file may give: the kept 60 at most, none at all, and short ones. Each
// kind has a record with and one without an extra record.
struct ExtraLengthCase {
    const char* name;
    std::array<std::uint8_t, 3> extraLengths;
    std::vector<std::string> notes;  // decoder lines expected besides bytes left and CRC

    // GoogleTest prints a failing parameter through this, so the message shows the case's name
    // instead of the object's raw bytes.
    friend void PrintTo(const ExtraLengthCase& c, std::ostream* out) { *out << c.name; }
};

class MapTextExtraLengths : public testing::TestWithParam<ExtraLengthCase> {};

TEST_P(MapTextExtraLengths, ShowTheFilesLengthUpToTheKept60) {
    const ExtraLengthCase& c = GetParam();
    MapRecipe recipe;
    recipe.extraLengths = c.extraLengths;
    for (int kind = 0; kind < 3; ++kind) {
        const int length = c.extraLengths[kind];
        // The outer two records carry an extra record, under 0 and 0x7FFF, the ends of the
        // non-negative 16-bit range; the middle one passes -1 and has none. A wrong stride for the
        // given length would therefore garble the records that follow.
        recipe.records[kind] = {MakeRecord(static_cast<Kind>(kind), 0x11, 0, 0x21, length),
                                MakeRecord(static_cast<Kind>(kind), 0x31, -1),
                                MakeRecord(static_cast<Kind>(kind), 0x41, 0x7FFF, 0x51, length)};
    }
    const std::vector<std::uint8_t> bytes = WriteMap(recipe);
    const std::vector<std::string> lines = DumpLines(bytes, std::string(c.name) + ".map");
    EXPECT_EQ(RecordLinesOf(lines), AllRecordLines(recipe));

    std::vector<std::string> header = ExpectedHeaderValues(recipe);
    header.insert(header.end(), c.notes.begin(), c.notes.end());
    // The CRC covers everything but the four bytes that store it, and those same four are the "4
    // bytes left." The notes have to come before these lines because the whole list is compared in
    // order.
    header.insert(
        header.end(),
        {"4 bytes left.", "CRC = " + Hex8(Crc32({bytes.data(), bytes.size() - 4})), "CRC OK"});
    EXPECT_EQ(HeaderLinesOf(lines), header);
}

// Blood's 60 sits exactly at the limit and gives no note, 61 is the first length that does, and
// 255 is the most a std::uint8_t can hold.
INSTANTIATE_TEST_SUITE_P(
    Lengths, MapTextExtraLengths,
    testing::Values(
        ExtraLengthCase{"Blood", {60, 24, 56}, {}},
        ExtraLengthCase{
            "LongerThanKept",
            {100, 61, 255},
            {"Sector extra records are 100 bytes; only the first 60 of each are kept.",
             "Wall extra records are 61 bytes; only the first 60 of each are kept.",
             "Sprite extra records are 255 bytes; only the first 60 of each are kept."}},
        ExtraLengthCase{"NoneOrShort", {0, 1, 3}, {}}),
    [](const testing::TestParamInfo<ExtraLengthCase>& param) {
        // The name becomes part of the test's name, so it must be unique in the suite and hold
        // only letters and digits.
        return std::string(param.param.name);
    });

// At the store's limits and the file's end the text lists exactly the records the window
// could show, and the decoder's note says why the others are missing.
struct LimitCase {
    const char* name;
    MapRecipe recipe;
    std::size_t cutTo;        // 0 keeps the whole file
    std::array<int, 3> kept;  // records listed per kind
    std::string note;

    friend void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }
};

class MapTextLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(MapTextLimits, ListOnlyTheStoredRecords) {
    const LimitCase& c = GetParam();
    std::vector<std::uint8_t> bytes = WriteMap(c.recipe);
    // Cutting happens after WriteMap, so the header still promises the full record counts and the
    // decoder meets the end of the bytes too early.
    if (c.cutTo != 0) {
        bytes.resize(c.cutTo);
    }
    const std::vector<std::string> lines = DumpLines(bytes, std::string(c.name) + ".map");
    EXPECT_EQ(RecordLinesOf(lines), ExpectedRecordLines(c.recipe, c.kept));
    const std::vector<std::string> header = HeaderLinesOf(lines);
    // Must be fatal: the next check forms header.begin() + 7, which is out of range for a shorter
    // list.
    ASSERT_GE(header.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 7),
              ExpectedHeaderValues(c.recipe));
    EXPECT_EQ(std::ranges::count(header, c.note), 1) << c.note;
}

MapRecipe NegativeSpriteCount() {
    MapRecipe recipe = CuttableMap();
    // The header says -1 while no sprite record is written, so after the walls just the four CRC
    // bytes remain, as the expected note says.
    recipe.counts[kSprite] = -1;
    recipe.records[kSprite].clear();
    return recipe;
}

MapRecipe MoreWallsThanSlots() {
    MapRecipe recipe;
    recipe.records[kSector] = {MakeRecord(kSector, 9, -1)};
    // 8200 walls are 8 more than the 8192 slots. The cast makes the value wrap, so wall 256 gets 0
    // again. The one sprite behind them is expected in the dump, which shows that the surplus
    // walls are read past and not taken for sprites.
    for (int i = 0; i < 8200; ++i) {
        recipe.records[kWall].push_back(MakeRecord(kWall, static_cast<std::uint8_t>(i), -1));
    }
    recipe.records[kSprite] = {MakeRecord(kSprite, 7, 0, 0x44, 56)};
    return recipe;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MapTextLimits,
    testing::Values(
        LimitCase{
            "SecondWallRunsPastTheEnd", CuttableMap(), 320, {2, 1, 0}, "Unexpected end of file"},
        LimitCase{
            "SpriteStartsAtTheTrailer", CuttableMap(), 341, {2, 2, 0}, "Unexpected end of file"},
        LimitCase{"NegativeSpriteCount", NegativeSpriteCount(), 0, {2, 2, 0}, "4 bytes left."},
        LimitCase{"MoreWallsThanSlots",
                  MoreWallsThanSlots(),
                  0,
                  {1, 8192, 1},
                  "8 wall records beyond the 8192 slots skipped."}),
    [](const testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace testmap
