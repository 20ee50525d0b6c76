// The index change: the record shown, where the focus goes, and the selection carried over.
#include "two_panels.h"

namespace testview {
namespace {

using tessary::RecordArea;

class IndexChange : public TwoPanels {
  protected:
    // Members are initialized before the constructor's body runs, so recipe_ is complete here
    // although it is declared further down.
    IndexChange() {
        LoadMap(1, recipe_, "steps.map");
        View(1).ClickKind(tessary::Sprite);
    }

    // The expected text is built from the recipe and not read back from the program, so a record
    // loaded wrongly shows up as a difference.
    std::string SpriteCells(std::size_t index) const {
        return PlainCells(recipe_.records.at(testmap::kSprite).at(index).base);
    }

    // Six sprites give the indexes 0 to 5, which is why a typed 99 ends on 5.
    testmap::MapRecipe recipe_ = testmap::MapWith(1, 1, 6);
};

TEST_F(IndexChange, TypedNumbersShowTheirRecordClampedToTheRecordsHeld) {
    struct Case {
        const char* typed;
        std::size_t shown;
    };
    // Text that holds no number, empty or a lone minus sign, counts as 0, and a negative number is
    // raised to 0.
    const Case cases[] = {{"4", 4}, {"99", 5}, {"-3", 0}, {"", 0}, {"+2", 2}, {"-", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        View(1).TypeIndex(c.typed);
        EXPECT_EQ(View(1).IndexText(), c.typed) << "the text is the user's while they type";
        EXPECT_EQ(View(1).Box(RecordArea::Base).text, SpriteCells(c.shown));
        EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, static_cast<int>(c.shown));
    }
}

TEST_F(IndexChange, TypingKeepsTheFocusAndArrowClicksMoveItToTheLastSelectedBox) {
    View(1).DragSelection(RecordArea::Extra, 3, 8);
    View(1).TypeIndex("2");
    EXPECT_EQ(View(1).Focus(), std::nullopt) << "typing stays in the spin edit";
    View(1).ClickIndexArrow(true);
    EXPECT_EQ(View(1).IndexText(), "3");
    EXPECT_EQ(View(1).Focus(), RecordArea::Extra) << "an arrow click goes back to the bytes";
}

TEST_F(IndexChange, TheLastSelectionComesBackOverEveryNewRecord) {
    View(1).DragSelection(RecordArea::Base, 6, 11);  // cells 2 and 3
    ASSERT_EQ(View(1).SelectionInfo().at(0), "Offs: 2 (0x02) Len: 2 (0x02) ");
    for (const char* typed : {"1", "5", "3"}) {
        SCOPED_TRACE(typed);
        View(1).TypeIndex(typed);
        const tessary::TextSelection selection = View(1).Box(RecordArea::Base).selection;
        EXPECT_EQ(selection.Anchor, 6);
        EXPECT_EQ(selection.Caret, 11);
        EXPECT_EQ(Memory(1).LastHexBox, RecordArea::Base);
        EXPECT_EQ(Memory(1).SelStart, 6);
        // The length counts characters, not bytes: 11 - 6 is 5, for two bytes of two digits and
        // the space between them.
        EXPECT_EQ(Memory(1).SelLength, 5);
        EXPECT_EQ(View(1).SelectionInfo().at(0), "Offs: 2 (0x02) Len: 2 (0x02) ");
        const auto& base = recipe_.records.at(testmap::kSprite).at(std::stoul(typed)).base;
        EXPECT_EQ(View(1).SelectionInfo().at(2), std::to_string(base.at(2)))
            << "the values are the new record's";
    }
    EXPECT_FALSE(Updating()) << "the guard is down once the change is handled";
}

// Each write of the spin edit re-enters the index change before it returns, and the program's
// own moves of the selection in there reach the inspector only once, at the end.
TEST_F(IndexChange, OneTypedChangeRefillsAndSelectsInOrder) {
    View(1).DragSelection(RecordArea::Base, 3, 5);
    // Drops what loading and dragging wrote, so the journal holds the typed change alone.
    journal_.clear();
    View(1).TypeIndex("2");
    // Both boxes must hold the new record before the selection is laid over it. The entry 3+2 is
    // start 3 and length 2, the drag from 3 to 5, and it may appear only once.
    const std::vector<std::string> expected = {
        "panel 1: index 2",
        "panel 1: text Base",
        "panel 1: text Extra",
        "panel 1: select Base 3+2",
    };
    EXPECT_EQ(journal_, expected);
}

}  // namespace
}  // namespace testview
