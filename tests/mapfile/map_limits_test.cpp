/*
 * Builds map files from recipes, some then cut short, decodes them into the fixture's store and
 * compares slots, counts, log lines and the final offset with the recipe. Records lie back to
 * back, so a surplus or overlong one must still be stepped over by its full size in the file, or
 * everything after it is read from the wrong place. The store outlives a decode, so stale bytes
 * are tested for as well.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "decode_fixture.h"

// What the decoder does where a file asks for more than the store or the file holds.
namespace testmap {
namespace {

using tessary::Map;

long CountLines(const RecordingObserver& observer, const std::string& line) {
    return std::count(observer.log.begin(), observer.log.end(), line);
}

class MapLimits : public DecodeFixture {};

TEST_F(MapLimits, CountAboveTheSlotsStoresTheFirst8192AndKeepsLaterKindsInPlace) {
    MapRecipe recipe;
    recipe.extraLengths = {60, 24, 56};
    for (int i = 0; i < 8200; ++i) {
        // The seed wraps every 256 records: wall 8191 gets 0xFF and the surplus walls 8192 to 8199
        // get 0 to 7, so a surplus wall written over the last slot would show there.
        recipe.records[kWall].push_back(MakeRecord(kWall, static_cast<std::uint8_t>(i), -1));
    }
    recipe.records[kSprite] = {MakeRecord(kSprite, 0x33, 0, 0x44, 56)};
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_EQ(Count(kWall), 8192);
    EXPECT_EQ(result.RecordsRead[kWall], 8200);
    EXPECT_EQ(CountLines(observer_, "8 wall records beyond the 8192 slots skipped."), 1);
    ExpectSlotHolds(kWall, 8191, recipe.records[kWall][8191], 24);
    // The sprite follows the skipped walls in the file, so it is right only if all 8200 were
    // stepped over.
    ExpectSlotHolds(kSprite, 0, recipe.records[kSprite][0], 56);
    EXPECT_TRUE(result.CrcOk());
    // Only the four-byte CRC trailer remains, so every record was consumed.
    EXPECT_EQ(result.BytesLeft(), 4);
}

TEST_F(MapLimits, ExtraLengthAboveTheAreaKeepsItsFirst60Bytes) {
    MapRecipe recipe;
    recipe.extraLengths = {100, 24, 56};
    recipe.records[kSector] = {MakeRecord(kSector, 1, 0, 0x00, 100),
                               MakeRecord(kSector, 2, 0, 0x80, 100)};
    recipe.records[kWall] = {MakeRecord(kWall, 3, -1)};
    const Map& result = Decode(WriteMap(recipe));
    // Logged once for the kind, although two sectors have the long extra record.
    EXPECT_EQ(CountLines(observer_,
                         "Sector extra records are 100 bytes; only the first 60 of each are kept."),
              1);
    ExpectSlotHolds(kSector, 0, recipe.records[kSector][0], 100);
    // Reading goes on after all 100 bytes, not after the 60 kept; otherwise this sector and the
    // wall below would start 40 bytes early.
    ExpectSlotHolds(kSector, 1, recipe.records[kSector][1], 100);
    ExpectSlotHolds(kWall, 0, recipe.records[kWall][0], 24);
    EXPECT_EQ(result.BytesLeft(), 4);
}

TEST_F(MapLimits, ShorterExtraRecordsLeaveZerosAfterThemNotEarlierBytes) {
    // Stands in for leftovers of an earlier load: copying just the 3 bytes of the new extra record
    // would leave 0xEE in bytes 3 to 59.
    std::fill(&store_->Records(tessary::Sprite).Slots[0].Extra[0],
              &store_->Records(tessary::Sprite).Slots[0].Extra[0] + 60, 0xEE);
    MapRecipe recipe;
    recipe.extraLengths = {60, 24, 3};
    recipe.records[kSprite] = {MakeRecord(kSprite, 1, 0, 0x10, 3)};
    Decode(WriteMap(recipe));
    ExpectSlotHolds(kSprite, 0, recipe.records[kSprite][0], 3);
}

// Where the file ends before a piece: reading stops there, the kind keeps the records fully
// read, the kinds after it keep none, and the rest of the load goes on.
struct Truncation {
    const char* name;
    std::size_t keptBytes;  // the file is cut to this size
    // Records kept per kind, in the order sector, wall, sprite.
    std::array<std::int32_t, 3> counts;

    friend void PrintTo(const Truncation& truncation, std::ostream* out) {
        *out << truncation.name;
    }
};

class MapTruncation : public DecodeFixture, public testing::WithParamInterface<Truncation> {};

TEST_P(MapTruncation, StopsAtTheEndOfTheFile) {
    const Truncation& t = GetParam();
    const MapRecipe recipe = CuttableMap();
    std::vector<std::uint8_t> file = WriteMap(recipe);
    // The cuts are absolute sizes, so they hit the intended pieces only while the uncut file has
    // this size.
    ASSERT_EQ(file.size(), 393u);
    file.resize(t.keptBytes);
    const Map& result = Decode(file);
    EXPECT_TRUE(result.Truncated);
    // One message for the whole load: the kinds after the cut do not report it again.
    EXPECT_EQ(CountLines(observer_, "Unexpected end of file"), 1);
    EXPECT_EQ((std::array<std::int32_t, 3>{Count(kSector), Count(kWall), Count(kSprite)}),
              t.counts);
    // A piece that does not fit must not move the offset past the end of the file.
    EXPECT_GE(result.BytesLeft(), 0);
    // The CRC step still runs after a truncated read and logs last.
    EXPECT_EQ(observer_.log.back().substr(0, 3), "CRC");
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < t.counts[kind]; ++i) {
            ExpectSlotHolds(static_cast<Kind>(kind), i, recipe.records[kind][i],
                            recipe.extraLengths[kind]);
        }
    }
}

// Cuts at the edges of CuttableMap's pieces.
INSTANTIATE_TEST_SUITE_P(Cuts, MapTruncation,
                         testing::Values(Truncation{"SpriteStartsAtTheTrailer", 341, {2, 2, 0}},
                                         Truncation{"SpriteExtraRunsPast", 385, {2, 2, 0}},
                                         Truncation{"SecondWallRunsPast", 320, {2, 1, 0}},
                                         Truncation{"SecondSectorExtraRunsPast", 268, {1, 0, 0}},
                                         Truncation{"FirstSectorRunsPast", 200, {0, 0, 0}},
                                         Truncation{"TableRunsPast", 172, {0, 0, 0}}),
                         [](const testing::TestParamInfo<Truncation>& param) {
                             // GoogleTest builds the test name from this, so each name must be
                             // unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST_F(MapLimits, TableLongerThanTheFileStopsBeforeAnyRecord) {
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = 8;  // a 512-byte table in a file far shorter
    recipe.storedTable = std::vector<std::uint8_t>(10, 0);
    recipe.records = {};
    // The header claims three records of each kind though none are written; the counts must not be
    // taken from it once the table fails.
    recipe.counts = {3, 3, 3};
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_TRUE(result.Truncated);
    // The offset stays where the table starts, since 171 + 512 lies beyond the end of the file.
    EXPECT_EQ(result.RunningOffset, 171);
    EXPECT_EQ(Count(kSector) + Count(kWall) + Count(kSprite), 0);
    EXPECT_EQ(observer_.log.front(), "Unexpected end of file");
}

// Nothing of a map loaded earlier may be reachable after a smaller or truncated one.
TEST_F(MapLimits, NoSlotBelowCountHoldsBytesOfAnEarlierMap) {
    MapRecipe big;
    big.extraLengths = {60, 24, 56};
    for (int i = 0; i < 50; ++i) {
        // Seeds run from 0x80 to 0xB1, far from the 1 to 5 of the small map, so bytes left over
        // from this one stand out.
        const auto seed = static_cast<std::uint8_t>(0x80 + i);
        big.records[kSector].push_back(MakeRecord(kSector, seed, 0, 0xF0, 60));
        big.records[kWall].push_back(MakeRecord(kWall, seed, 0, 0xF0, 24));
        big.records[kSprite].push_back(MakeRecord(kSprite, seed, 0, 0xF0, 56));
    }
    Decode(WriteMap(big));

    MapRecipe small;
    small.extraLengths = {4, 2, 0};
    // The second sector has no extra record, while the big map filled one in the same slot.
    small.records[kSector] = {MakeRecord(kSector, 1, 0, 1, 4), MakeRecord(kSector, 2, -1)};
    small.records[kWall] = {MakeRecord(kWall, 3, 0, 2, 2)};
    small.records[kSprite] = {MakeRecord(kSprite, 4, 0), MakeRecord(kSprite, 5, 0)};
    std::vector<std::uint8_t> file = WriteMap(small);
    // Drops the 4-byte trailer and the 44-byte second sprite, which has no extra bytes as the
    // length is 0. The file now ends right after the first sprite, which is still kept.
    file.resize(file.size() - 4 - 44);  // the second sprite is cut off
    Decode(file);
    EXPECT_EQ(Count(kSector), 2);
    EXPECT_EQ(Count(kWall), 1);
    EXPECT_EQ(Count(kSprite), 1);
    ExpectAllRecordsPlaced([&] {
        // Expect the small map without the sprite that was cut off.
        MapRecipe reachable = small;
        reachable.records[kSprite].pop_back();
        return reachable;
    }());
}

}  // namespace
}  // namespace testmap
