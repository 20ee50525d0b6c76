/*
 * Pins down which bytes of two records DiffBytes reports as different, and when the extra part
 * counts at all. Each case builds one record, copies it, changes the copy and compares the offsets
 * found with those written out by hand. Sizes come from the kind's table, so the expected offsets
 * hold for that kind alone. A record has an extra part when the index in the last two bytes of its
 * base is not negative, and extra bytes are compared when both records have one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controller/panel_store.h"
#include "diff/byte_differences.h"
#include "set_offsets.h"

namespace tessary {
namespace {

using testmap::Offsets;

// Stores the index low byte first in the last two of BaseSize bytes: offsets 30 and 31 for a wall,
// 38 and 39 for a sector, 42 and 43 for a sprite. Index 5 becomes 05 00 and -1 becomes FF FF, so
// going from 0 to 5 changes one byte and from 0 to -1 changes both. BaseSize must be at least 2.
void SetExtraIndex(RecordSlot& slot, const KindTable& table, std::int16_t extraIndex) {
    const auto at = static_cast<std::size_t>(table.BaseSize - 2);
    slot.Base[at] = static_cast<std::uint8_t>(extraIndex & 0xFF);
    slot.Base[at + 1] = static_cast<std::uint8_t>((extraIndex >> 8) & 0xFF);
}

// A record of the kind with every base and extra byte distinct and the given extra index.
RecordSlot MakeSlot(const KindTable& table, std::int16_t extraIndex) {
    RecordSlot slot;
    // The whole array is filled, past the kind's BaseSize too, so the bytes outside the compared
    // range are set as well.
    for (std::size_t k = 0; k < slot.Base.size(); ++k) {
        slot.Base[k] = static_cast<std::uint8_t>(0x10 + k);
    }
    for (std::size_t k = 0; k < slot.Extra.size(); ++k) {
        slot.Extra[k] = static_cast<std::uint8_t>(0x80 + k);
    }
    // Has to follow the fill, which would otherwise overwrite the index bytes.
    SetExtraIndex(slot, table, extraIndex);
    return slot;
}

struct CompareCase {
    const char* name;
    ObjectKind kind;
    std::int16_t firstIndex;  // extra index of the first record, which the second starts from
    // Edits the copy in place; the table lets it find the kind's index bytes.
    std::function<void(RecordSlot&, const KindTable&)> changeSecond;
    // Index bytes count as base bytes, so a case that changes the index must list them here.
    std::vector<int> base;   // differing base offsets expected
    std::vector<int> extra;  // differing extra offsets expected
    bool firstHasExtra;
    bool secondHasExtra;

    friend void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }
};

class RecordCompare : public testing::TestWithParam<CompareCase> {
  protected:
    // The kind tables are read from the store, so its startup values are set before a test body
    // asks for Table.
    RecordCompare() : store_(std::make_unique<PanelStore>()) { SetStartupValues(*store_); }
    std::unique_ptr<PanelStore> store_;
};

TEST_P(RecordCompare, ListsWhatTheWindowShowsRed) {
    const CompareCase& c = GetParam();
    const KindTable& table = store_->Table(c.kind);
    const RecordSlot first = MakeSlot(table, c.firstIndex);
    // Starting from a copy makes changeSecond the sole source of differences.
    RecordSlot second = first;
    c.changeSecond(second, table);

    const ByteDifferences difference = DiffBytes(first, second, table.BaseSize, table.ExtraSize);
    EXPECT_EQ(Offsets(difference.Base), c.base);
    EXPECT_EQ(Offsets(difference.Extra), c.extra);
    EXPECT_EQ(difference.FirstHasExtra, c.firstHasExtra);
    EXPECT_EQ(difference.SecondHasExtra, c.secondHasExtra);
    // A pair also differs when just one of the records has an extra part.
    EXPECT_EQ(difference.Any(),
              !c.base.empty() || !c.extra.empty() || c.firstHasExtra != c.secondHasExtra);

    // The rule is symmetric: swapping the records swaps only who has the extra record.
    const ByteDifferences swapped = DiffBytes(second, first, table.BaseSize, table.ExtraSize);
    EXPECT_EQ(swapped.Base, difference.Base);
    EXPECT_EQ(swapped.Extra, difference.Extra);
    EXPECT_EQ(swapped.FirstHasExtra, difference.SecondHasExtra);
}

// XOR with a nonzero constant changes the byte whatever it held; a second flip would restore it.
void Flip(std::uint8_t& byte) {
    byte = static_cast<std::uint8_t>(byte ^ 0x5A);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCompare,
    testing::Values(
        CompareCase{
            "Identical", Sector, 0, [](RecordSlot&, const KindTable&) {}, {}, {}, true, true},
        CompareCase{"FirstAndLastBytesBeforeTheIndex",
                    Wall,
                    -1,
                    [](RecordSlot& s, const KindTable&) {
                        Flip(s.Base[0]);
                        // The last offset before the wall's index at 30 and 31.
                        Flip(s.Base[29]);
                    },
                    {0, 29},
                    {},
                    false,
                    false},
        CompareCase{"BaseAreaBeyondBaseSizeIsNotCompared",
                    Wall,
                    -1,
                    [](RecordSlot& s, const KindTable&) {
                        // A wall's base is 32 bytes, so offsets 32 to 43 of the array lie outside
                        // it.
                        for (std::size_t k = 32; k < s.Base.size(); ++k) {
                            Flip(s.Base[k]);
                        }
                    },
                    {},
                    {},
                    false,
                    false},
        CompareCase{"ExtraBytesWhenBothHaveOne",
                    Sprite,
                    0,
                    [](RecordSlot& s, const KindTable&) {
                        Flip(s.Extra[0]);
                        Flip(s.Extra[1]);
                        Flip(s.Extra[55]);
                    },
                    {},
                    {0, 1, 55},
                    true,
                    true},
        CompareCase{"ExtraAreaBeyondExtraSizeIsNotCompared",
                    Wall,
                    3,
                    [](RecordSlot& s, const KindTable&) {
                        // A wall's ExtraSize is 23, so 22 is the last offset compared.
                        Flip(s.Extra[22]);
                        Flip(s.Extra[23]);  // Blood's 24th wall extra byte, not shown by the window
                        Flip(s.Extra[59]);
                    },
                    {},
                    {22},
                    true,
                    true},
        CompareCase{"ExtraNotComparedWhenOnlyOneHasIt",
                    Sector,
                    0,
                    [](RecordSlot& s, const KindTable& kindTable) {
                        // From 0 to -1 both index bytes change, hence 38 and 39 among the base
                        // offsets.
                        SetExtraIndex(s, kindTable, -1);
                        Flip(s.Extra[4]);
                    },
                    {38, 39},
                    {},
                    true,
                    false},
        CompareCase{"ExtraNotComparedWhenNeitherHasIt",
                    Sector,
                    -1,
                    [](RecordSlot& s, const KindTable&) { Flip(s.Extra[4]); },
                    {},
                    {},
                    false,
                    false},
        CompareCase{
            "ChangedIndexBothWithExtra",
            Sprite,
            0,
            [](RecordSlot& s, const KindTable& kindTable) { SetExtraIndex(s, kindTable, 5); },
            {42},
            {},
            true,
            true},
        CompareCase{"OtherNegativeIndexStillWithoutExtra",
                    Wall,
                    -7,
                    [](RecordSlot& s, const KindTable& kindTable) {
                        // Low byte first, -7 is F9 FF and -1 is FF FF, so offset 30 differs and 31
                        // does not. Both are negative, so the flipped extra byte stays unreported.
                        SetExtraIndex(s, kindTable, -1);
                        Flip(s.Extra[0]);
                    },
                    {30},
                    {},
                    false,
                    false}),
    [](const testing::TestParamInfo<CompareCase>& param) { return std::string(param.param.name); });

TEST(RecordCompareSizes, SizesBeyondTheAreasStopAtTheirEnds) {
    RecordSlot first;
    RecordSlot second;
    second.Base.back() = 1;  // extra index 0x0100 at offsets 42-43 of a 44-byte base
    first.Base.back() = 1;
    second.Base[0] = 9;
    second.Extra.back() = 9;
    // Sizes of 1000 are cut to the arrays, 44 base and 60 extra bytes, which makes 59 the last
    // extra offset.
    const ByteDifferences difference = DiffBytes(first, second, 1000, 1000);
    EXPECT_EQ(Offsets(difference.Base), (std::vector<int>{0}));
    EXPECT_EQ(Offsets(difference.Extra), (std::vector<int>{59}));
    EXPECT_TRUE(difference.FirstHasExtra);

    // One base byte leaves no room for a two-byte index, so no extra part is found, and the
    // negative extra size counts as nothing to compare.
    const ByteDifferences tiny = DiffBytes(first, second, 1, -5);
    EXPECT_EQ(Offsets(tiny.Base), (std::vector<int>{0}));
    EXPECT_FALSE(tiny.FirstHasExtra);
    EXPECT_TRUE(tiny.Extra.none());
}

}  // namespace
}  // namespace tessary
