#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "controller/next_difference.h"

namespace tessary {
namespace {

// Two wall tables alike but for the records edit changes, searched from an index both ways.
struct SearchCase {
    const char* name;
    std::int32_t firstCount;
    std::int32_t secondCount;
    std::vector<std::int32_t> differing;  // records whose base byte 3 differs
    std::int32_t from;
    std::optional<std::int32_t> forward;
    std::optional<std::int32_t> backward;
};

TEST(NextDifferingIndex, SearchesOnlyWhereBothTablesHoldRecords) {
    const SearchCase cases[] = {
        {"none differ", 10, 10, {}, 4, std::nullopt, std::nullopt},
        {"nearest each way", 10, 10, {1, 3, 7, 9}, 5, 7, 3},
        {"the index itself is skipped", 10, 10, {5}, 5, std::nullopt, std::nullopt},
        {"from before the first record", 10, 10, {0}, -1, 0, std::nullopt},
        {"past the shorter table", 10, 6, {2, 8}, 4, std::nullopt, 2},
        {"from beyond the shorter table", 10, 6, {5, 8}, 9, std::nullopt, 5},
        {"a negative count holds nothing", -3, 10, {1}, 0, std::nullopt, std::nullopt},
        {"counts past the slots", 9000, 9000, {8100}, 8150, std::nullopt, 8100},
    };
    auto first = std::make_unique<KindRecords>();
    auto second = std::make_unique<KindRecords>();
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (KindRecords* table : {first.get(), second.get()}) {
            for (RecordSlot& slot : table->Slots) {
                slot = RecordSlot{};
                slot.Base[30] = 0xFF;  // no extra record
                slot.Base[31] = 0xFF;
            }
        }
        first->Count = c.firstCount;
        second->Count = c.secondCount;
        for (std::int32_t index : c.differing) {
            second->Slots.at(static_cast<std::size_t>(index)).Base[3] = 0x7E;
        }
        EXPECT_EQ(NextDifferingIndex(*first, *second, Wall, c.from, SearchDirection::Forward),
                  c.forward);
        EXPECT_EQ(NextDifferingIndex(*first, *second, Wall, c.from, SearchDirection::Backward),
                  c.backward);
    }
}

TEST(NextDifferingIndex, ExtraBytesCountOnlyWhereBothRecordsHaveAnExtraRecord) {
    auto first = std::make_unique<KindRecords>();
    first->Count = 4;
    auto second = std::make_unique<KindRecords>(*first);
    // Record 1: both have an extra record, one of its shown bytes differs.
    second->Slots[1].Extra[22] = 1;
    // Record 2: neither has one; what their extra areas hold is no part of them.
    for (KindRecords* table : {first.get(), second.get()}) {
        table->Slots[2].Base[30] = 0xFF;
        table->Slots[2].Base[31] = 0xFF;
    }
    second->Slots[2].Extra[0] = 9;
    // Record 3: a byte past the 23 a wall's extra record shows.
    second->Slots[3].Extra[23] = 1;
    EXPECT_EQ(NextDifferingIndex(*first, *second, Wall, 0, SearchDirection::Forward), 1);
    EXPECT_EQ(NextDifferingIndex(*first, *second, Wall, 1, SearchDirection::Forward), std::nullopt);
    EXPECT_EQ(NextDifferingIndex(*first, *second, Wall, 3, SearchDirection::Backward), 1);
}

}  // namespace
}  // namespace tessary
