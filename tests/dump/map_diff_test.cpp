/*
 * Checks the comparison of two maps record by record at equal index, both as byte offsets and as
 * named fields, and the text written for each. BaseMap supplies map A, and a change applied to a
 * copy of it gives map B. Both are encoded, decoded into the fixture's two stores and compared
 * there, and the result is held against lists or lines worked out by hand. The expected values
 * rest on BaseMap's byte pattern, so a change to its seeds changes many of them. The last two
 * tests feed the formatting functions directly and need no maps.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>

#include "diff/diff_text.h"
#include "fields/field_catalogue.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "program_kind.h"
#include "program_runner.h"
#include "set_offsets.h"

namespace testmap {
namespace {

using tessary::diff::ByteIndexDiff;
using tessary::diff::DiffBytesByIndex;
using tessary::dump::FormatOffsets;

// A differing record as the tests state it.
struct Expected {
    // The kind as the map writer numbers it, not as the program does; Differing converts between
    // the two.
    int kind;
    int index;
    // Offsets of the differing bytes, counted from the start of the base record, in ascending
    // order; extra counts from the start of the extra record.
    std::vector<int> base;
    std::vector<int> extra;
    const char* extraOnlyIn;  // "A", "B" or "" when presence does not differ

    bool operator==(const Expected&) const = default;
    // GoogleTest uses this to print the two lists when they do not match.
    friend std::ostream& operator<<(std::ostream& out, const Expected& e) {
        out << "{kind " << e.kind << " index " << e.index << " base";
        for (int k : e.base) {
            out << ' ' << k;
        }
        out << " extra";
        for (int k : e.extra) {
            out << ' ' << k;
        }
        return out << " only in '" << e.extraOnlyIn << "'}";
    }
};

// Flattens the diff into one list, kind after kind and in the diff's own order within a kind, so a
// case must list its records in that order.
std::vector<Expected> Differing(const ByteIndexDiff& diff) {
    std::vector<Expected> found;
    for (const auto& kind : diff.Kinds) {
        for (const auto& record : kind.Differing) {
            const auto& d = record.Difference;
            // FirstHasExtra names a side only when the presence differs, so that is asked first;
            // otherwise the string is empty.
            const char* onlyIn = !d.ExtraPresenceDiffers() ? "" : (d.FirstHasExtra ? "A" : "B");
            found.push_back(
                {WriterKind(kind.Kind), record.Index, Offsets(d.Base), Offsets(d.Extra), onlyIn});
        }
    }
    return found;
}

// Two stores with the window's sizes, loaded from two maps.
class MapDiffFixture : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so no test sees a map another one loaded.
    MapDiffFixture() : a_(std::make_unique<tessary::Map>()), b_(std::make_unique<tessary::Map>()) {}

    // Sends both recipes through the encoder and decoder, so the comparison works on what a file
    // would give rather than on the recipes. It also fills the two headers, so a test must call it
    // before it passes them on.
    ByteIndexDiff Diff(const MapRecipe& a, const MapRecipe& b) {
        tessary::MapObserver quiet;
        tessary::DecodeMap(WriteMap(a), *a_, quiet);
        headerA_ = a_->Header;
        tessary::DecodeMap(WriteMap(b), *b_, quiet);
        headerB_ = b_->Header;
        return DiffBytesByIndex(*a_, *b_);
    }

    std::unique_ptr<tessary::Map> a_;
    std::unique_ptr<tessary::Map> b_;
    // Copies of the decoded headers, for WriteDiff, which takes them beside the diff; set once the
    // maps are decoded.
    tessary::MapHeader headerA_;
    tessary::MapHeader headerB_;
};

// Four records per kind; record 1 of each kind has no extra record.
MapRecipe BaseMap() {
    MapRecipe recipe;
    // The starting revision that the tests for header lines expect as the old value.
    recipe.revisions = 41;
    for (int kind = 0; kind < 3; ++kind) {
        const int extraLength = recipe.extraLengths[kind];
        for (int i = 0; i < 4; ++i) {
            // Gives each record its own start: sector 2 has 0x10, wall 3 has 0x38, sprite 0 has
            // 0x40. The extra record starts 0x80 higher, so sprite 0's begins at 0xC0. The largest
            // sum is 0xD8, which still fits in a byte.
            const auto seed = static_cast<std::uint8_t>(0x20 * kind + 8 * i);
            // The extra index equals the record's number, except that record 1 has -1. The cases
            // that drop or add an extra record count on this.
            recipe.records[kind].push_back(MakeRecord(
                static_cast<Kind>(kind), seed, i == 1 ? -1 : static_cast<std::int16_t>(i),
                static_cast<std::uint8_t>(seed + 0x80), extraLength));
        }
    }
    return recipe;
}

// The mask is not zero, so the byte is sure to change; a second flip would restore it, and an
// offset past the end throws. Wall 0's extra byte 23 goes from 0xB7 to 0x12, which as the top byte
// of unused4 takes that field from 3082204596 to 313963956.
void Flip(std::vector<std::uint8_t>& bytes, std::size_t offset) {
    bytes.at(offset) ^= 0xA5;
}

struct DiffCase {
    const char* name;
    // Edits map B, which starts as a copy of BaseMap; an empty function leaves the two equal.
    std::function<void(MapRecipe&)> changeB;
    std::vector<Expected> differing;
    std::array<std::array<int, 2>, 3> counts;  // per kind: records stored from A and from B

    // Without this GoogleTest would print the parameter as raw bytes in its messages.
    friend void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds the parameter to a fixture that already is a testing::Test;
// TestWithParam would bring in Test a second time.
class MapDiffCases : public MapDiffFixture, public testing::WithParamInterface<DiffCase> {};

TEST_P(MapDiffCases, FindTheChangedRecordsAndBytes) {
    const DiffCase& c = GetParam();
    const MapRecipe a = BaseMap();
    MapRecipe b = a;
    c.changeB(b);
    const ByteIndexDiff diff = Diff(a, b);
    EXPECT_EQ(Differing(diff), c.differing);
    bool anyCountDiffers = false;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(diff.Kinds[kind].CountA, c.counts[kind][0]);
        EXPECT_EQ(diff.Kinds[kind].CountB, c.counts[kind][1]);
        anyCountDiffers = anyCountDiffers || c.counts[kind][0] != c.counts[kind][1];
    }
    // Any also reports records that only one map has. In the Counts case no compared record
    // differs, yet the totals 4 and 5 make it true.
    EXPECT_EQ(diff.Any(), !c.differing.empty() || anyCountDiffers);
}

// BaseMap's four records of each kind on both sides, for cases that add and remove none.
constexpr std::array<std::array<int, 2>, 3> kSameCounts = {{{4, 4}, {4, 4}, {4, 4}}};

// The name of a case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, MapDiffCases,
    testing::Values(
        DiffCase{"Identical", [](MapRecipe&) {}, {}, kSameCounts},
        // Every stored byte of the file differs, no descrambled one.
        DiffCase{"OtherRevision", [](MapRecipe& b) { b.revisions = 42; }, {}, kSameCounts},
        DiffCase{
            "BaseBytes",
            [](MapRecipe& b) {
                // Neighbouring and separate bytes in one record, then one byte in each other kind,
                // show that offsets are gathered per record.
                Flip(b.records[kSector][2].base, 0);
                Flip(b.records[kSector][2].base, 1);
                Flip(b.records[kSector][2].base, 7);
                Flip(b.records[kWall][3].base, 29);
                Flip(b.records[kSprite][0].base, 20);
            },
            {{kSector, 2, {0, 1, 7}, {}, ""}, {kWall, 3, {29}, {}, ""}, {kSprite, 0, {20}, {}, ""}},
            kSameCounts},
        DiffCase{
            "ExtraBytes",
            [](MapRecipe& b) {
                Flip(b.records[kSector][0].extra, 59);
                Flip(b.records[kWall][2].extra, 0);
                Flip(b.records[kSprite][3].extra, 30);
                Flip(b.records[kSprite][3].extra, 31);
            },
            {{kSector, 0, {}, {59}, ""}, {kWall, 2, {}, {0}, ""}, {kSprite, 3, {}, {30, 31}, ""}},
            kSameCounts},
        // The window shows 23 of a wall extra record's 24 bytes and compares no more.
        DiffCase{"LastWallExtraByteIsNotCompared",
                 [](MapRecipe& b) { Flip(b.records[kWall][0].extra, 23); },
                 {},
                 kSameCounts},
        DiffCase{"ExtraRecordPresence",
                 [](MapRecipe& b) {
                     // The index is 16 bits, low byte first: 02 00 becomes FF FF. Both bytes
                     // differ, so both offsets are expected in the base list. The extra list stays
                     // empty, as one side has no extra record to compare with.
                     b.records[kWall][2].base[30] = 0xFF;  // extra index 2 -> -1
                     b.records[kWall][2].base[31] = 0xFF;
                     // The other direction: FF FF becomes 00 00, and now B is the side with the
                     // extra record.
                     b.records[kSprite][1].base[42] = 0x00;  // extra index -1 -> 0
                     b.records[kSprite][1].base[43] = 0x00;
                 },
                 {{kWall, 2, {30, 31}, {}, "A"}, {kSprite, 1, {42, 43}, {}, "B"}},
                 kSameCounts},
        DiffCase{"Counts",
                 [](MapRecipe& b) {
                     // A fifth sector and three walls fewer are seen in the counts alone; records
                     // without a partner are not listed as differing, so the expected list is
                     // empty.
                     b.records[kSector].push_back(MakeRecord(kSector, 0x77, -1));
                     b.records[kWall].resize(1);
                 },
                 {},
                 {{{4, 5}, {4, 1}, {4, 4}}}},
        DiffCase{"NegativeCountHoldsNone",
                 [](MapRecipe& b) {
                     // The count and the records are set separately, so that the negative count
                     // goes with a map that has no sprites. The comparison must then report 0
                     // stored, not -3.
                     b.counts[kSprite] = -3;
                     b.records[kSprite].clear();
                 },
                 {},
                 {{{4, 4}, {4, 4}, {4, 0}}}}),
    [](const testing::TestParamInfo<DiffCase>& param) { return std::string(param.param.name); });

TEST_F(MapDiffFixture, TextNamesHeaderValuesRecordsOffsetsAndRecordsInOneMapOnly) {
    const MapRecipe a = BaseMap();
    MapRecipe b = a;
    b.revisions = 42;
    // Three neighbouring offsets and a lone one, to be written as "4-6 12"; the extra record's
    // byte follows after a semicolon.
    Flip(b.records[kSector][3].base, 4);
    Flip(b.records[kSector][3].base, 5);
    Flip(b.records[kSector][3].base, 6);
    Flip(b.records[kSector][3].base, 12);
    Flip(b.records[kSector][3].extra, 2);
    b.records[kSector].push_back(MakeRecord(kSector, 0x99, -1));
    // Wall 0's extra index goes from 0 to -1. The cut to two walls below keeps this wall, so it is
    // still compared, while walls 2 and 3 remain in A alone.
    b.records[kWall][0].base[30] = 0xFF;
    b.records[kWall][0].base[31] = 0xFF;
    b.records[kWall].resize(2);
    b.records[kSprite].push_back(MakeRecord(kSprite, 1, -1));
    b.records[kSprite].push_back(MakeRecord(kSprite, 2, -1));
    // Diff has to run before WriteDiff, since it sets the headers passed there.
    const ByteIndexDiff diff = Diff(a, b);
    std::ostringstream out;
    tessary::dump::WriteDiff(out, diff, headerA_, headerB_);
    // The total in "1 of 4 records differ" is the smaller of the two counts: 4 for 4 and 5
    // sectors, 2 for 4 and 2 walls. The added and removed records also change the header's counts,
    // hence three more header lines after the revision.
    EXPECT_EQ(SplitLines(out.str()), (std::vector<std::string>{
                                         "MapRevisions: 41 -> 42",
                                         "NumSectors: 4 -> 5",
                                         "NumWalls: 4 -> 2",
                                         "NumSprites: 4 -> 6",
                                         "sector: 1 of 4 records differ, 0 only in A, 1 only in B",
                                         "sector 3: base 4-6 12; extra 2",
                                         "sector 4: only in B",
                                         "wall: 1 of 2 records differ, 2 only in A, 0 only in B",
                                         "wall 0: base 30-31; extra record only in A",
                                         "wall 2-3: only in A",
                                         "sprite: 0 of 4 records differ, 0 only in A, 2 only in B",
                                         "sprite 4-5: only in B",
                                     }));
}

// Writes the low bitWidth bits of value at bitOffset, lowest bit first.
void PutBits(std::vector<std::uint8_t>& bytes, int bitOffset, int bitWidth, std::int64_t value) {
    // Works bit by bit, so a field may cross bytes. Ten bits at 42 fill bits 2 to 7 of byte 5 and
    // bits 0 to 3 of byte 6. Writing 1000 there turns C5 C6 into A1 CF, and the neighbouring bits
    // stay as they were.
    for (int i = 0; i < bitWidth; ++i) {
        const int bit = bitOffset + i;
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        // The unsigned cast makes the shift work on the plain bit pattern of a negative value.
        if (((static_cast<std::uint64_t>(value) >> i) & 1u) != 0) {
            bytes.at(static_cast<std::size_t>(bit / 8)) |= mask;
        } else {
            // Zero bits are cleared as well, or the field's old bits would show through.
            bytes.at(static_cast<std::size_t>(bit / 8)) &= static_cast<std::uint8_t>(~mask);
        }
    }
}

// Returns the whole report, header and summary lines included; the caller picks out what it needs.
std::vector<std::string> NamedDiffLines(const tessary::diff::FieldIndexDiff& diff,
                                        const tessary::MapHeader& a, const tessary::MapHeader& b) {
    std::ostringstream out;
    tessary::dump::WriteDiff(out, diff, a, b);
    return SplitLines(out.str());
}

struct NamedCase {
    const char* name;
    std::function<void(MapRecipe&)> changeB;
    std::vector<std::string> recordLines;  // the lines of differing records, in order

    friend void PrintTo(const NamedCase& c, std::ostream* out) { *out << c.name; }
};

class NamedDiffCases : public MapDiffFixture, public testing::WithParamInterface<NamedCase> {};

// Record k against record k, each differing record with its changed fields and both values.
// BaseMap's bytes count up from each record's seed, so A's values follow from the seeds.
TEST_P(NamedDiffCases, NameTheChangedFields) {
    const NamedCase& c = GetParam();
    const MapRecipe a = BaseMap();
    MapRecipe b = a;
    c.changeB(b);
    // The stores are filled here rather than through Diff, which would run the byte comparison;
    // the field comparison below reads the same two stores.
    tessary::MapObserver quiet;
    tessary::DecodeMap(WriteMap(a), *a_, quiet);
    headerA_ = a_->Header;
    tessary::DecodeMap(WriteMap(b), *b_, quiet);
    headerB_ = b_->Header;
    const tessary::diff::FieldIndexDiff diff = tessary::diff::DiffFieldsByIndex(*a_, *b_);
    std::vector<std::string> recordLines;
    for (const std::string& line : NamedDiffLines(diff, headerA_, headerB_)) {
        // "wall 3: ...", not "wall: 1 of 4 records differ ..." or a header value's line.
        const std::size_t blank = line.find(' ');
        // "wall 3: ..." passes, as its first blank follows a letter and precedes a digit; "wall: 1
        // of 4 ..." fails on the colon. The tests on blank come first so that neither neighbour is
        // read outside the line, and the cast is there because isdigit must not be given a
        // negative value.
        const bool record = blank != std::string::npos && blank > 0 && line[blank - 1] != ':' &&
                            blank + 1 < line.size() &&
                            std::isdigit(static_cast<unsigned char>(line[blank + 1])) != 0;
        if (record) {
            recordLines.push_back(line);
        }
    }
    EXPECT_EQ(recordLines, c.recordLines);
    // A changed revision alone gives no record line and must not count as a difference, while
    // records in one map only do count.
    EXPECT_EQ(diff.Any(), !c.recordLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NamedDiffCases,
    testing::Values(NamedCase{"Identical", [](MapRecipe&) {}, {}},
                    NamedCase{"OtherRevision", [](MapRecipe& b) { b.revisions = 42; }, {}},
                    // Wall 3's seed is 0x38: picnum is bytes 0x48 0x49, shade byte 0x4C.
                    NamedCase{"BaseFieldsNegativeToo",
                              [](MapRecipe& b) {
                                  // Picnum is read low byte first: 0x48 0x49 is 0x4948, or 18760,
                                  // and 07 00 is 7. Shade is a signed byte, so 0xF8 reads as -8
                                  // where 0x4C was 76.
                                  b.records[kWall][3].base[16] = 7;
                                  b.records[kWall][3].base[17] = 0;
                                  b.records[kWall][3].base[20] = 0xF8;
                              },
                              {"wall 3: picnum 18760 -> 7, shade 76 -> -8"}},
                    // Sprite 0's extra record counts up from 0xC0; rxID takes bits 42 to 51.
                    NamedCase{
                        "PackedExtraFieldAcrossBytes",
                        [](MapRecipe& b) { PutBits(b.records[kSprite][0].extra, 42, 10, 1000); },
                        {"sprite 0: extra rxID 433 -> 1000"}},
                    NamedCase{"BaseAndExtraFields",
                              [](MapRecipe& b) {
                                  // Sector 2 starts at 0x10, so wallptr is 0x1110, or 4368, and
                                  // flipping its lowest bit gives 4369. Bit 14 of the extra record
                                  // is bit 6 of byte 0x91, which is clear, so state goes from 0 to
                                  // 1.
                                  b.records[kSector][2].base[0] ^= 0x01;
                                  PutBits(b.records[kSector][2].extra, 14, 1, 1);
                              },
                              {"sector 2: wallptr 4368 -> 4369; extra state 0 -> 1"}},
                    // The window does not compare a wall extra record's 24th byte; the fields do.
                    NamedCase{"LastWallExtraByteIsNamed",
                              [](MapRecipe& b) { Flip(b.records[kWall][0].extra, 23); },
                              {"wall 0: extra unused4 3082204596 -> 313963956"}},
                    NamedCase{"ExtraRecordPresence",
                              [](MapRecipe& b) {
                                  // The expected line has "extra" twice: first the base field of
                                  // that name, going from 2 to -1, then the phrase for the lost
                                  // record. Its values follow from the seed 0xB0: data is 0xB5B4
                                  // taken as signed 16 bits, or -19020.
                                  b.records[kWall][2].base[30] = 0xFF;
                                  b.records[kWall][2].base[31] = 0xFF;
                              },
                              // What wall 2's lost extra record held (bytes 0xB0 up), by
                              // name, but the owner and busy state the game rewrites.
                              {"wall 2: extra 2 -> -1; extra record only in A: data=-19020 "
                               "txID=950 unused1=45 rxID=440 command=174 triggerOff=1 "
                               "busyTime=3003 waitTime=3516 restState=1 interruptible=1 "
                               "panXVel=125 panYVel=127 decoupled=1 triggerVector=1 "
                               "triggerTouch=1 unused2=1 xpanFrac=176 ypanFrac=240 unused3=12 "
                               "unused4=3351692740"}},
                    NamedCase{"Counts",
                              [](MapRecipe& b) {
                                  // The new sector takes index 4, the first without a partner in
                                  // A; the cut leaves wall 0 alone, so walls 1 to 3 make one
                                  // range.
                                  b.records[kSector].push_back(MakeRecord(kSector, 0x77, -1));
                                  b.records[kWall].resize(1);
                              },
                              {"sector 4: only in B", "wall 1-3: only in A"}}),
    [](const testing::TestParamInfo<NamedCase>& param) { return std::string(param.param.name); });

TEST(FormatChanges, BaseThenExtraThenPresence) {
    using tessary::fields::FieldDifference;
    using tessary::fields::FindField;
    using tessary::fields::RecordArea;
    const auto* picnum = FindField(tessary::Wall, RecordArea::Base, "picnum");
    const auto* shade = FindField(tessary::Wall, RecordArea::Base, "shade");
    const auto* txID = FindField(tessary::Wall, RecordArea::Extra, "txID");
    // The cases below hold these pointers, so the test stops here if a name is not in the
    // catalogue.
    ASSERT_TRUE(picnum != nullptr && shade != nullptr && txID != nullptr);
    struct Case {
        tessary::fields::FieldDifferences changes;
        std::string text;
    };
    // Each entry gives the base changes, the extra changes, whether A and then B has an extra
    // record, and, where given, the values of the lone extra record. Two equal flags add no phrase
    // about presence; false and true give "only in B".
    const std::vector<Case> cases = {
        {{{{picnum, 5, 7}, {shade, 0, -8}}, {}, true, true}, "picnum 5 -> 7, shade 0 -> -8"},
        {{{}, {{txID, 0, 3}}, true, true}, "extra txID 0 -> 3"},
        {{{}, {}, false, true}, "extra record only in B"},
        {{{}, {}, false, true, {{txID, 3}}}, "extra record only in B: txID=3"},
        {{{{picnum, 5, 7}}, {{txID, 1, 0}}, true, true}, "picnum 5 -> 7; extra txID 1 -> 0"},
        {{{{shade, 1, 2}}, {}, true, false}, "shade 1 -> 2; extra record only in A"},
        {{{}, {}, true, true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tessary::dump::FormatChanges(c.changes), c.text);
    }
}

TEST(FormatOffsets, RunsOfNeighboursBecomeRanges) {
    // Offsets come in ascending order. Two neighbours already make a range, as in "0-1", whereas
    // 3, 5 and 7 have gaps and stay apart; an empty list gives an empty string.
    const std::vector<std::pair<std::vector<std::int32_t>, std::string>> cases = {
        {{}, ""},
        {{7}, "7"},
        {{0, 1}, "0-1"},
        {{0, 1, 2, 5, 7, 8, 59}, "0-2 5 7-8 59"},
        {{3, 5, 7}, "3 5 7"},
    };
    for (const auto& [offsets, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatOffsets(offsets), text);
    }
}

}  // namespace
}  // namespace testmap
