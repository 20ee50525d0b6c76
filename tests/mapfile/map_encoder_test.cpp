/*
 * Checks that writing a decoded map reproduces its file byte for byte, and that a map differing
 * from its file is refused with a stated reason. Recipes become file bytes through WriteMap, are
 * decoded, and pass EncodingRefusal before EncodeMap may run. One parameterized suite walks the
 * shapes that must survive the trip, another the damage that must be refused. Two plain tests
 * cover a truncated map and the real maps on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "mapfile/map_encoder.h"
#include "recording_observer.h"
#include "test_maps.h"

namespace testmap {
namespace {

// Decodes file, then writes the map again; the refusal is empty when the map can be written.
struct RoundTrip {
    // Empty means the map was written; otherwise it holds the reason and Written stays empty.
    std::string Refusal;
    std::vector<std::uint8_t> Written;
};

RoundTrip DecodeAndEncode(const std::vector<std::uint8_t>& file) {
    auto map = std::make_unique<tessary::Map>();
    RecordingObserver observer;
    tessary::DecodeMap(file, *map, observer);
    RoundTrip trip{tessary::EncodingRefusal(*map), {}};
    if (trip.Refusal.empty()) {
        trip.Written = tessary::EncodeMap(*map);
    }
    return trip;
}

struct ShapeCase {
    std::string Name;
    // A function rather than a finished recipe, so each map is built when its own test runs and
    // not when the list is registered.
    std::function<MapRecipe()> Recipe;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.Name;
}

MapRecipe WithExtraLengths(std::uint8_t length) {
    MapRecipe recipe = MapWith(3, 4, 5);
    recipe.extraLengths = {length, length, length};
    return recipe;
}

MapRecipe WithSkyExponent(std::int16_t exponent, std::uint8_t firstEntry) {
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = exponent;
    std::vector<std::uint8_t> table = ZeroSkyTable(exponent);
    // ZeroSkyTable gives the stored, scrambled form of all-zero entries, so the XOR makes entry 0
    // decode as firstEntry.
    table[0] ^= firstEntry;
    recipe.storedTable = table;
    return recipe;
}

// exponent must lie outside 0..8, or the decoder takes the table's length from it instead of from
// the first byte.
MapRecipe WithStoredTableLength(std::uint8_t length, std::int16_t exponent) {
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = exponent;
    std::vector<std::uint8_t> table(length, 0x77);
    if (length > 0) {
        table[0] = length;
    }
    recipe.storedTable = table;
    return recipe;
}

// Every header byte the program reads no value from holds something of its own.
MapRecipe WithEveryHeaderByteSet() {
    MapRecipe recipe = MixedMap();
    recipe.signature = {'B', 'L', 'M', 0x1A, 7, 0x33};
    // Covers offsets 6 to 170, the header after the signature. The odd factor 7 keeps all 165
    // values distinct modulo 256: offset 6 gets 43, offset 170 gets 1191 - 1024 = 167.
    for (int offset = 6; offset < 171; ++offset) {
        recipe.headerBytes.emplace_back(offset, static_cast<std::uint8_t>(offset * 7 + 1));
    }
    return recipe;
}

MapRecipe WithNegativeCounts() {
    MapRecipe recipe = MapWith(0, 2, 0);
    // Negative counts make the decoder read no records of that kind, so the recipe holds no
    // sectors or sprites; the walls keep the count their records give.
    recipe.counts = {std::int16_t{-1}, std::nullopt, std::int16_t{-300}};
    return recipe;
}

std::vector<ShapeCase> Shapes() {
    std::vector<ShapeCase> shapes = {
        {"Empty", [] { return MapRecipe{}; }},
        {"Mixed", MixedMap},
        {"Cuttable", CuttableMap},
        {"ManyRecords", [] { return MapWith(40, 200, 90); }},
        {"EveryHeaderByteSet", WithEveryHeaderByteSet},
        {"NegativeCounts", WithNegativeCounts},
        {"RevisionMinusOne",
         [] {
             MapRecipe recipe = MixedMap();
             recipe.revisions = -1;
             return recipe;
         }},
        {"ManyWallsKeyTheSecondBlock", [] { return MapWith(1, 300, 1); }},
        {"StoredLengthZero",
         [] {
             // The length byte is then the first sector's first byte, which must read 0.
             MapRecipe recipe;
             // Revision 0 gives the sectors a scrambling base of 0, so a first byte of 0 is also
             // stored as 0 and read as a table length of 0.
             recipe.revisions = 0;
             recipe.skyExponent = 12;
             recipe.storedTable = std::vector<std::uint8_t>{};
             recipe.records[kSector] = {MakeRecord(kSector, 0, -1)};
             return recipe;
         }},
    };
    for (int exponent = 0; exponent <= 8; ++exponent) {
        shapes.push_back({"SkyExponent" + std::to_string(exponent),
                          [exponent] { return WithSkyExponent(std::int16_t(exponent), 5); }});
    }
    for (std::uint8_t length : {2, 5, 16, 32, 200}) {
        for (std::int16_t exponent : {-1, 9, 0x7FFF}) {
            // A test name cannot hold a minus sign, so exponent -1 is spelled out: length 5 gives
            // StoredLength5Exponent0Negative.
            shapes.push_back(
                {"StoredLength" + std::to_string(length) + "Exponent" +
                     std::to_string(exponent < 0 ? 0 : exponent) + (exponent < 0 ? "Negative" : ""),
                 [length, exponent] { return WithStoredTableLength(length, exponent); }});
        }
    }
    // 60 is the longest extra record that can be written; 61 is refused below.
    for (int length = 0; length <= 60; ++length) {
        shapes.push_back({"ExtraLength" + std::to_string(length),
                          [length] { return WithExtraLengths(std::uint8_t(length)); }});
    }
    return shapes;
}

// Every shape of file the decoder reads whole comes back from the writer byte for byte.
class MapEncoderShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(MapEncoderShapes, WritesTheDecodedFileBackByteForByte) {
    const std::vector<std::uint8_t> file = WriteMap(GetParam().Recipe());
    const RoundTrip trip = DecodeAndEncode(file);
    ASSERT_EQ(trip.Refusal, "");
    EXPECT_EQ(trip.Written, file);
}

INSTANTIATE_TEST_SUITE_P(TestWriterMaps, MapEncoderShapes, testing::ValuesIn(Shapes()),
                         [](const testing::TestParamInfo<ShapeCase>& shape) {
                             return shape.param.Name;
                         });

// A map that is not its whole file cannot be written back as it: the refusal names why.
struct DamageCase {
    std::string Name;
    std::function<std::vector<std::uint8_t>()> File;
    std::string Refusal;
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.Name;
}

std::vector<DamageCase> Damages() {
    return {
        {"BadCrc",
         [] {
             MapRecipe recipe = MixedMap();
             recipe.corruptCrc = true;
             return WriteMap(recipe);
         },
         "its CRC is bad"},
        {"CutShort",
         [] {
             std::vector<std::uint8_t> file = WriteMap(CuttableMap());
             // The last four bytes kept are now read as the CRC, so the cut shows up as a bad CRC.
             file.resize(300);
             return file;
         },
         "its CRC is bad"},
        {"BytesLeft",
         [] {
             MapRecipe recipe = MixedMap();
             // The decoder counts 3 + 4 = 7 bytes left; the refusal leaves out the 4 of the CRC.
             recipe.remainder = {1, 2, 3};
             return WriteMap(recipe);
         },
         "3 bytes stand between its records and its CRC"},
        {"LongExtraRecords",
         [] {
             MapRecipe recipe = MapWith(2, 2, 2);
             // Only the wall length, 61, is over the limit of 60; the sector length sits exactly
             // on it.
             recipe.extraLengths = {60, 61, 56};
             return WriteMap(recipe);
         },
         "its wall extra records are longer than 60 bytes"},
    };
}

class MapEncoderRefusals : public testing::TestWithParam<DamageCase> {};

TEST_P(MapEncoderRefusals, NameWhatIsWrong) {
    EXPECT_EQ(DecodeAndEncode(GetParam().File()).Refusal, GetParam().Refusal);
}

INSTANTIATE_TEST_SUITE_P(DamagedMaps, MapEncoderRefusals, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<DamageCase>& damage) {
                             return damage.param.Name;
                         });

// A file cut inside its records is refused for its CRC first, and for the cut with a good one.
TEST(MapEncoder, RefusesAFileThatEndsBeforeItsLastRecord) {
    MapRecipe recipe = CuttableMap();
    recipe.counts[kSprite] = 3;  // two sprites more than the file holds
    std::vector<std::uint8_t> file = WriteMap(recipe);
    auto map = std::make_unique<tessary::Map>();
    RecordingObserver observer;
    tessary::DecodeMap(file, *map, observer);
    ASSERT_TRUE(map->Truncated);
    // Makes the CRC agree, so the refusal gets past the CRC check and names the cut.
    map->StoredCrc = map->ComputedCrc;
    EXPECT_EQ(tessary::EncodingRefusal(*map), "it ends before its last record");
}

// Every real map and revision beside the project is written back as its file.
TEST(MapEncoder, WritesEveryRealMapBackByteForByte) {
    int maps = 0;
    for (const std::string& folder : {SampleMapsFolder(), RevisionsFolder()}) {
        if (folder.empty()) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".map") {
                continue;
            }
            SCOPED_TRACE(entry.path().filename().string());
            const std::vector<std::uint8_t> file = ReadFileBytes(entry.path().string());
            const RoundTrip trip = DecodeAndEncode(file);
            // A refusal ends the whole test, leaving later maps untried, while a byte difference
            // below lets the loop go on.
            ASSERT_EQ(trip.Refusal, "");
            // Compared as a bool, so a failure does not print the bytes of both files.
            EXPECT_TRUE(trip.Written == file);
            ++maps;
        }
    }
    if (maps == 0) {
        GTEST_SKIP() << "no real maps beside the project";
    }
}

}  // namespace
}  // namespace testmap
