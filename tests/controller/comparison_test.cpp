// Both panels on the same kind: the bytes that differ are red in both, as each box's RTF
// document says, and only then.
#include "two_panels.h"

namespace testview {
namespace {

using tessary::RecordArea;

// Compares the whole recipe records, then fits the result to the number of cells a box shows. With
// 4 cells shown, a difference at byte 5 is dropped; a result shorter than the box is filled up
// with false, meaning not red.
std::vector<bool> Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            std::size_t shown) {
    std::vector<bool> differs = testrtf::Differences(a, b);
    differs.resize(shown);
    return differs;
}

// Keeps the recipes of both maps, so the expected bytes come from what was written into the maps
// and not from what the program decoded.
class Comparison : public TwoPanels {
  protected:
    // The same records but for a few changed bytes on the right.
    Comparison() : left_(testmap::MapWith(3, 3, 3)), right_(left_) {
        // XOR with a value other than zero changes a byte whatever it held, so these are sure to
        // differ: bytes 1 and 20 of sprite 0's base record and byte 5 of its extra one. Wall 2
        // differs in base byte 0, and all other records stay alike.
        auto& sprite = right_.records.at(testmap::kSprite).at(0);
        sprite.base.at(1) ^= 0xFF;
        sprite.base.at(20) ^= 0x01;
        sprite.extra.at(5) ^= 0x80;
        right_.records.at(testmap::kWall).at(2).base.at(0) ^= 0x10;
        LoadMap(1, left_, "left.map");
        LoadMap(2, right_, "right.map");
    }

    const testmap::Record& Left(testmap::Kind kind, std::size_t index) const {
        return left_.records.at(kind).at(index);
    }
    const testmap::Record& Right(testmap::Kind kind, std::size_t index) const {
        return right_.records.at(kind).at(index);
    }

    // The left recipe must stay declared before the right one: members are initialised in the
    // order of declaration, and the right one is copied from the left.
    testmap::MapRecipe left_;
    testmap::MapRecipe right_;
};

TEST_F(Comparison, RedCellsAreTheDifferingBytesInBothPanels) {
    struct Case {
        tessary::ObjectKind kind;
        testmap::Kind recipeKind;
        const char* index;
        std::size_t record;
        bool extra;  // both records have an extra record, compared too
    };
    // Sprite 0 and wall 2 have differences. Sprite 2 and wall 1 have none, yet their base boxes
    // must still be documents, with no cell red. Wall 1 also covers a record without an extra one.
    const Case cases[] = {
        {tessary::Sprite, testmap::kSprite, "0", 0, true},
        {tessary::Sprite, testmap::kSprite, "2", 2, true},
        {tessary::Wall, testmap::kWall, "2", 2, true},
        {tessary::Wall, testmap::kWall, "1", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " of kind " + std::to_string(c.recipeKind));
        // Both panels choose their record before anything is checked, since each box depends on
        // what the other panel shows.
        for (int panel : {1, 2}) {
            View(panel).ClickKind(c.kind);
            View(panel).TypeIndex(c.index);
        }
        const auto& left = Left(c.recipeKind, c.record);
        const auto& right = Right(c.recipeKind, c.record);
        const std::size_t baseSize = left.base.size();
        for (int panel : {1, 2}) {
            const FakeHexBox& base = View(panel).Box(RecordArea::Base);
            ASSERT_TRUE(base.rich) << "panel " << panel;
            // Both panels must have the same red cells, while the text in each is its own record's
            // bytes.
            EXPECT_EQ(base.redCells, Differing(left.base, right.base, baseSize));
            EXPECT_EQ(base.text, testrtf::CellText(panel == 1 ? left.base : right.base));
            const FakeHexBox& extra = View(panel).Box(RecordArea::Extra);
            EXPECT_EQ(extra.rich, c.extra);
            if (c.extra) {
                const std::size_t shown = extra.redCells.size();
                EXPECT_EQ(extra.redCells, Differing(left.extra, right.extra, shown));
            } else {
                EXPECT_EQ(extra.text, "-1") << "no extra record: its index alone";
            }
        }
    }
}

TEST_F(Comparison, DifferentKindsShowPlainCellsAndTheLeftBoxIsAlwaysFilledFirst) {
    View(1).ClickKind(tessary::Sprite);
    View(2).ClickKind(tessary::Wall);
    for (int panel : {1, 2}) {
        EXPECT_FALSE(View(panel).Box(RecordArea::Base).rich) << "panel " << panel;
    }
    // Drops what loading and the first choices wrote, leaving only the refills caused by the click
    // below. Both panels write to this one journal, so it shows their order.
    journal_.clear();
    View(2).ClickKind(tessary::Sprite);  // the right panel's choice refills the left one first
    const std::vector<std::string> expected = {
        "panel 1: document Base",
        "panel 2: document Base",
        "panel 1: document Extra",
        "panel 2: document Extra",
    };
    EXPECT_EQ(journal_, expected);
    // Cell 1 is the byte flipped in sprite 0's base record.
    EXPECT_TRUE(View(1).Box(RecordArea::Base).redCells.at(1));
    EXPECT_TRUE(View(2).Box(RecordArea::Base).redCells.at(1));
}

// Walls 0 and 1 are alike on both sides, so the first step passes over wall 1 and stops at 2.
TEST_F(Comparison, F3StepsBothPanelsToTheNextDifferenceAndKeepsTheFocus) {
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
    }
    View(1).DragSelection(RecordArea::Base, 0, 2);
    Controller(1).StepToDifference(tessary::SearchDirection::Forward);
    EXPECT_EQ(View(1).IndexText(), "2");
    EXPECT_EQ(View(2).IndexText(), "2");
    EXPECT_EQ(View(1).Focus(), RecordArea::Base) << "the focus stays where the key was pressed";
    EXPECT_EQ(View(2).Focus(), std::nullopt);
    EXPECT_TRUE(View(1).Box(RecordArea::Base).redCells.at(0));

    // Wall 2 is the only wall that differs. Sprite 0 differs too, but neither direction leaves the
    // chosen kind to reach it.
    Controller(1).StepToDifference(tessary::SearchDirection::Forward);
    EXPECT_EQ(View(1).IndexText(), "2") << "no difference left that way: nothing moves";
    Controller(2).StepToDifference(tessary::SearchDirection::Backward);
    EXPECT_EQ(View(1).IndexText(), "2") << "none before either";
}

}  // namespace
}  // namespace testview
