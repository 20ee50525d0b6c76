// The byte inspector: selections snap to whole cells, show their values, and are remembered;
// the updating guard keeps the program's own moves out of the memory.
#include <stdexcept>

#include "two_panels.h"

namespace testview {
namespace {

using tessary::RecordArea;

class SelectionInspector : public TwoPanels {
  protected:
    SelectionInspector() {
        LoadMap(1, testmap::MapWith(2, 2, 2), "inspected.map");
        View(1).ClickKind(tessary::Sector);
    }
};

TEST_F(SelectionInspector, DraggedSelectionsSnapToWholeCellsAndAreRemembered) {
    struct Case {
        int anchor, caret;
        int start, length;  // snapped, always forwards
        const char* offsetRow;
    };
    const Case cases[] = {
        {0, 2, 0, 2, "Offs: 0 (0x00) Len: 1 (0x01) "},
        {4, 9, 3, 5, "Offs: 1 (0x01) Len: 2 (0x02) "},
        {9, 4, 3, 5, "Offs: 1 (0x01) Len: 2 (0x02) "},  // made backwards
        {7, 7, 6, 0, "Offs: 2 (0x02) Len: 0 (0x00) "},
        {110, 200, 111, 8, "Offs: 37 (0x25) Len: 3 (0x03) "},  // clamped to the text's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchor) + ".." + std::to_string(c.caret));
        View(1).DragSelection(RecordArea::Base, c.anchor, c.caret);
        const tessary::TextSelection selection = View(1).Box(RecordArea::Base).selection;
        EXPECT_EQ(selection.Anchor, c.start);
        EXPECT_EQ(selection.Caret, c.start + c.length);
        EXPECT_EQ(View(1).SelectionInfo().at(0), c.offsetRow);
        EXPECT_EQ(Memory(1).LastHexBox, RecordArea::Base);
        EXPECT_EQ(Memory(1).SelStart, c.start);
        EXPECT_EQ(Memory(1).SelLength, c.length);
        EXPECT_FALSE(Updating());
    }
}

TEST_F(SelectionInspector, AWholeCellSelectionMadeForwardsIsNotSelectedAgain) {
    journal_.clear();
    View(1).DragSelection(RecordArea::Base, 3, 8);
    EXPECT_TRUE(journal_.empty()) << journal_.front();
    View(1).DragSelection(RecordArea::Base, 8, 3);
    const std::vector<std::string> reselected = {"panel 1: select Base 3+5"};
    EXPECT_EQ(journal_, reselected);
}

TEST_F(SelectionInspector, SelectionsInEitherPanelAreRememberedApart) {
    LoadMap(2, testmap::MapWith(2, 2, 2), "second.map");
    View(2).ClickKind(tessary::Sector);
    View(1).DragSelection(RecordArea::Base, 3, 5);
    View(2).DragSelection(RecordArea::Extra, 6, 14);
    EXPECT_EQ(Memory(1).LastHexBox, RecordArea::Base);
    EXPECT_EQ(Memory(1).SelStart, 3);
    EXPECT_EQ(Memory(2).LastHexBox, RecordArea::Extra);
    EXPECT_EQ(Memory(2).SelStart, 6);
    EXPECT_EQ(Memory(2).SelLength, 8);
}

TEST_F(SelectionInspector, ASelectionWithNoRecordShownIsSnappedButNotRemembered) {
    LoadMap(2, testmap::MapWith(2, 2, 2), "unchosen.map");
    View(2).DragSelection(RecordArea::Base, 1, 3);
    EXPECT_EQ(View(2).SelectionInfo().at(0), "") << "no kind chosen, nothing to inspect";
    EXPECT_EQ(Memory(2).SelStart, 0);
    EXPECT_EQ(Memory(2).SelLength, 0);
}

// An error raised while the program moves things itself must not leave the inspector deaf:
// the window reports the error and the user goes on selecting.
TEST_F(SelectionInspector, TheGuardComesDownWhenAShowFails) {
    LoadMap(1, testmap::MapWith(3, 3, 3), "failing.map");
    View(1).ClickKind(tessary::Sector);
    View(1).FailNextRefill();
    EXPECT_THROW(View(1).TypeIndex("2"), std::runtime_error);
    EXPECT_FALSE(Updating());
    View(1).DragSelection(RecordArea::Base, 6, 8);
    EXPECT_EQ(Memory(1).SelStart, 6);
    EXPECT_EQ(View(1).SelectionInfo().at(0), "Offs: 2 (0x02) Len: 1 (0x01) ");
}

}  // namespace
}  // namespace testview
