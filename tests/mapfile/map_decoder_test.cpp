#include <gtest/gtest.h>

#include "decode_fixture.h"

namespace testmap {
namespace {

using tessary::Map;

class MapDecoder : public DecodeFixture {};

TEST_F(MapDecoder, RoundTripOfEveryKindWithAndWithoutExtraRecords) {
    const MapRecipe recipe = MixedMap();
    const std::vector<std::uint8_t> file = WriteMap(recipe);
    const Map& result = Decode(file);

    EXPECT_EQ(result.Header.MapRevisions, 0x2A3);
    EXPECT_EQ(result.Header.Counts, (std::array<std::int16_t, 3>{3, 3, 2}));
    EXPECT_EQ(result.Header.ExtraLengths, (std::array<std::uint8_t, 3>{60, 24, 56}));
    EXPECT_EQ(Count(kSector), 3);
    EXPECT_EQ(Count(kWall), 3);
    EXPECT_EQ(Count(kSprite), 2);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_EQ(result.BytesLeft(), 4);
    EXPECT_TRUE(result.CrcOk());
    EXPECT_FALSE(result.Truncated);
    EXPECT_EQ(
        observer_.log,
        (std::vector<std::string>{
            "4 bytes left.",
            "CRC = " +
                [&] {
                    char hex[9];
                    std::snprintf(hex, sizeof hex, "%08X", Crc32({file.data(), file.size() - 4}));
                    return std::string(hex);
                }(),
            "CRC OK",
        }));
}

TEST_F(MapDecoder, ReportsEveryHeaderAndRemainderByteAndEveryRecord) {
    MapRecipe recipe = MixedMap();
    recipe.remainder = {1, 2, 3};
    const std::vector<std::uint8_t> file = WriteMap(recipe);
    const Map& result = Decode(file);

    std::vector<std::int32_t> expected;
    for (std::int32_t i = 0; i < 171; ++i) {
        expected.push_back(i);
    }
    for (std::int32_t i = result.RunningOffset; i < static_cast<std::int32_t>(file.size()); ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(observer_.consumed, expected);
    ASSERT_EQ(observer_.records.size(), 8u);
    EXPECT_EQ(observer_.records.back().kind, tessary::Sprite);
    EXPECT_EQ(observer_.records.back().index, 1);
    EXPECT_EQ(observer_.records.back().runningOffset, result.RunningOffset);
    EXPECT_EQ(result.BytesLeft(), 7);
    EXPECT_EQ(observer_.log.front(), "7 bytes left.");
}

TEST_F(MapDecoder, AnySignatureBytesAreReadTheSameWay) {
    MapRecipe recipe = MixedMap();
    recipe.signature = {0xFF, 0x00, 'X', 'Y', 9, 9};
    const Map& result = Decode(WriteMap(recipe));
    ExpectAllRecordsPlaced(recipe);
    EXPECT_TRUE(result.CrcOk());
}

TEST_F(MapDecoder, CrcMismatchIsReportedAndRecordsStayLoaded) {
    MapRecipe recipe = MixedMap();
    recipe.corruptCrc = true;
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_FALSE(result.CrcOk());
    EXPECT_EQ(observer_.log.back(), "CRC BAD");
    ExpectAllRecordsPlaced(recipe);
}

TEST_F(MapDecoder, CrcLineShowsTheStoredValueAsEightUppercaseDigits) {
    std::vector<std::uint8_t> file = WriteMap(MixedMap());
    const std::size_t trailer = file.size() - 4;
    file[trailer] = 0x3D;
    file[trailer + 1] = 0x2C;
    file[trailer + 2] = 0x1B;
    file[trailer + 3] = 0x0A;
    const Map& result = Decode(file);
    EXPECT_EQ(result.StoredCrc, 0x0A1B2C3Du);
    EXPECT_EQ(observer_.log.at(1), "CRC = 0A1B2C3D");
}

// Extra index 0 counts as present; an extra length of 0 means nothing follows whatever the
// index says.
TEST_F(MapDecoder, ExtraIndexZeroIsPresentAndZeroLengthReadsNothing) {
    MapRecipe recipe;
    recipe.extraLengths = {0, 24, 56};
    recipe.records[kSector] = {MakeRecord(kSector, 1, 0), MakeRecord(kSector, 2, 3)};
    recipe.records[kWall] = {MakeRecord(kWall, 3, 0, 0x11, 24)};
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_EQ(result.BytesLeft(), 4);
    ExpectSlotHolds(kSector, 0, recipe.records[kSector][0], 0);
    ExpectSlotHolds(kWall, 0, recipe.records[kWall][0], 24);
}

TEST_F(MapDecoder, NegativeCountReadsNothingAndKeepsTheCount) {
    MapRecipe recipe = MixedMap();
    recipe.counts[kSector] = -1;
    recipe.records[kSector].clear();
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_EQ(Count(kSector), -1);
    EXPECT_EQ(result.Header.Count(tessary::Sector), -1);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_EQ(result.BytesLeft(), 4);
}

// R values and the second header block's base, which depends on NumWalls' low byte.
class MapDecoderKeys : public DecodeFixture,
                       public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(MapDecoderKeys, RoundTrip) {
    const auto [revisions, wallCount] = GetParam();
    MapRecipe recipe;
    recipe.revisions = revisions;
    recipe.extraLengths = {7, 24, 3};
    recipe.records[kSector] = {MakeRecord(kSector, 9, 0, 1, 7)};
    for (int i = 0; i < wallCount; ++i) {
        recipe.records[kWall].push_back(MakeRecord(kWall, static_cast<std::uint8_t>(i),
                                                   i % 3 == 0 ? 0 : -1,
                                                   static_cast<std::uint8_t>(i * 3), 24));
    }
    recipe.records[kSprite] = {MakeRecord(kSprite, 0xEE, 1, 5, 3)};
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_EQ(result.Header.ExtraLengths, (std::array<std::uint8_t, 3>{7, 24, 3}));
    EXPECT_EQ(Count(kWall), wallCount);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_TRUE(result.CrcOk());
    EXPECT_EQ(result.BytesLeft(), 4);
}

INSTANTIATE_TEST_SUITE_P(RevisionsAndWalls, MapDecoderKeys,
                         testing::Combine(testing::Values(0, 1, 2, 7, 0x12345678, -1),
                                          testing::Values(0, 200, 300)));

// The sky table: 2 << p bytes for p in 0..8, whatever its first byte holds.
class SkyTable : public DecodeFixture, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(SkyTable, LengthComesFromTheSkyExponent) {
    const auto [exponent, firstEntryZero] = GetParam();
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = static_cast<std::int16_t>(exponent);
    std::vector<std::uint8_t> table = ZeroSkyTable(exponent);
    if (!firstEntryZero) {
        table[0] ^= 0x05;  // entry 0 is 5, as editors often store it
    }
    recipe.storedTable = table;
    const Map& result = Decode(WriteMap(recipe));
    EXPECT_EQ(result.Header.TableLength, 2 << exponent);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_TRUE(result.CrcOk());
    EXPECT_EQ(result.BytesLeft(), 4);
}

INSTANTIATE_TEST_SUITE_P(Exponents, SkyTable,
                         testing::Combine(testing::Range(0, 9), testing::Bool()));

// Exponents outside 0..8 take the table's length from its first byte, 0 included.
class StoredTableLength : public DecodeFixture,
                          public testing::WithParamInterface<std::tuple<int, std::int16_t>> {};

TEST_P(StoredTableLength, LengthComesFromTheByteAtOffset171) {
    const auto [length, exponent] = GetParam();
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = exponent;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(length), 0x77);
    if (length > 0) {
        table[0] = static_cast<std::uint8_t>(length);
    }
    recipe.storedTable = table;
    const std::vector<std::uint8_t> file = WriteMap(recipe);
    const Map& result = Decode(file);
    EXPECT_EQ(result.Header.TableLength, length);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_EQ(result.BytesLeft(), 4);
}

INSTANTIATE_TEST_SUITE_P(Fallback, StoredTableLength,
                         testing::Combine(testing::Values(5, 16, 2, 32, 200),
                                          testing::Values<std::int16_t>(-1, 9, 0x7FFF)));

// With n = 0 the length byte is the first byte of the first sector record.
TEST_F(MapDecoder, StoredTableLengthZeroStartsTheSectorsAtOffset171) {
    MapRecipe recipe;
    recipe.revisions = 0;  // sector base 0, so the record's first byte 0 is stored as 0
    recipe.skyExponent = 12;
    recipe.storedTable = std::vector<std::uint8_t>{};
    recipe.records[kSector] = {MakeRecord(kSector, 0, -1)};
    const std::vector<std::uint8_t> file = WriteMap(recipe);
    ASSERT_EQ(file[171], 0);
    const Map& result = Decode(file);
    EXPECT_EQ(result.Header.TableLength, 0);
    ExpectAllRecordsPlaced(recipe);
    EXPECT_EQ(result.BytesLeft(), 4);
}

// The stored CRC is read from the last four bytes as the decoding leaves them: where a record,
// an extra record, the sky table or the header reaches into them, the CRC line shows those
// bytes descrambled as that piece is, and a sky table that is not descrambled shows zeros.
struct TrailerCase {
    const char* name;
    MapRecipe recipe;
    std::size_t trailerCut;  // bytes of the written trailer cut off the end of the file
    std::uint32_t storedCrc;
    std::int32_t bytesLeft;
};

std::uint32_t LittleEndian(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return b0 | (b1 << 8) | (b2 << 16) | (static_cast<std::uint32_t>(b3) << 24);
}

std::vector<TrailerCase> TrailerCases() {
    std::vector<TrailerCase> cases;
    {
        // The file ends with a sector record: its last bytes are the extra index, -1.
        MapRecipe recipe;
        recipe.records[kSector] = {MakeRecord(kSector, 0x30, -1)};
        cases.push_back(
            {"sector record", recipe, 4, LittleEndian(0x30 + 36, 0x30 + 37, 0xFF, 0xFF), 0});
    }
    {
        // The file ends with a sprite's extra record, which is stored as it is.
        MapRecipe recipe;
        recipe.records[kSprite] = {MakeRecord(kSprite, 0x01, 0, 0x80, 56)};
        cases.push_back({"extra record", recipe, 4,
                         LittleEndian(0x80 + 52, 0x80 + 53, 0x80 + 54, 0x80 + 55), 0});
    }
    {
        // A sky table of 2 << 1 bytes ends the file; it is descrambled.
        MapRecipe recipe;
        recipe.skyExponent = 1;
        std::vector<std::uint8_t> table = {1, 2, 3, 4};
        for (std::size_t j = 0; j < table.size(); ++j) {
            table[j] ^= static_cast<std::uint8_t>(4 + j);
        }
        recipe.storedTable = table;
        cases.push_back({"descrambled sky table", recipe, 4, LittleEndian(1, 2, 3, 4), 0});
    }
    {
        // A table whose length comes from its first byte, 5, is not descrambled.
        MapRecipe recipe;
        recipe.skyExponent = -1;
        recipe.storedTable = std::vector<std::uint8_t>{5, 0x11, 0x22, 0x33, 0x44};
        cases.push_back({"sky table left scrambled", recipe, 4, 0, 0});
    }
    {
        // Four bytes past the header: the trailer takes the header's last three bytes, then
        // the table's first, which is more than the file holds, so it is left as it is.
        MapRecipe recipe;
        recipe.skyExponent = 8;
        recipe.storedTable = std::vector<std::uint8_t>{0x9C};
        recipe.headerBytes = {{168, 0xA8}, {169, 0xA9}, {170, 0xAA}};
        cases.push_back({"header", recipe, 4, LittleEndian(0xA8, 0xA9, 0xAA, 0x9C), 1});
    }
    return cases;
}

TEST_F(MapDecoder, StoredCrcReadsTheTrailerAsTheDecodingLeftIt) {
    for (const TrailerCase& c : TrailerCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file = WriteMap(c.recipe);
        file.resize(file.size() - c.trailerCut);
        const Map& result = Decode(file);
        EXPECT_EQ(result.StoredCrc, c.storedCrc);
        EXPECT_EQ(result.BytesLeft(), c.bytesLeft);
    }
}

}  // namespace
}  // namespace testmap
