/*
 * Checks how a selection in a hex box is snapped to whole cells, decoded into the panel's
 * eight-row list and remembered in the form's state. Most tests load a sprite with chosen first
 * bytes, select by mouse, keyboard or program call, and read back the list with Rows. The last two
 * cover the exceptions: nothing happens while Updating is set, and a panel without a chosen kind
 * snaps but leaves its list and memory alone.
 */
#include "hex_box_driver.h"
#include "window_fixture.h"
#include "worked_selections.h"

namespace testmap {
namespace {

class Inspector : public WindowFixture {
  protected:
    // A sprite map whose first record's base bytes begin with bytes.
    void LoadSpriteStartingWith(const std::vector<std::uint8_t>& bytes) {
        MapRecipe recipe;
        Record sprite = MakeRecord(kSprite, 0x55, 0, 0x20, 56);
        // The bytes overwrite the start of an existing base area, so there must not be more of
        // them than it holds. An empty vector leaves the record as made.
        std::copy(bytes.begin(), bytes.end(), sprite.base.begin());
        // The second sprite has other bytes, so decoding the wrong record would give other rows.
        recipe.records[kSprite] = {sprite, MakeRecord(kSprite, 0x66, 0, 0x30, 56)};
        LoadMap(1, recipe, "inspect.map");
        ClickKind(1, tessary::Sprite);
    }

    QStringList Rows(int panel) const {
        QStringList rows;
        for (int row = 0; row < 8; ++row) {
            rows << SelectionList(panel)->rowText(row);
        }
        return rows;
    }
};

TEST_F(Inspector, WorkedValuesThroughRealSelections) {
    for (const WorkedSelection& c : WorkedSelections()) {
        SCOPED_TRACE(testing::Message()
                     << "first byte " << int(c.bytes[0]) << " cells " << c.cells);
        LoadSpriteStartingWith(c.bytes);
        if (c.cells == 0) {
            ClickAt(BaseBox(1), 1);  // on the cell's second digit
        } else {
            // The drag stops before the blank of the last cell: two cells span characters 0 to 5.
            DragSelect(BaseBox(1), 0, 3 * c.cells - 1);
        }
        QStringList expected;
        for (const std::string& row : c.rows) {
            expected << QString::fromStdString(row);
        }
        EXPECT_EQ(Rows(1), expected);
    }
}

TEST_F(Inspector, SelectionsSnapToWholeCells) {
    LoadSpriteStartingWith({});
    struct Case {
        int start, length;
        int snappedStart, snappedLength;
    };
    const Case cases[] = {
        {9, 0, 9, 0},     {10, 0, 9, 0}, {11, 0, 12, 0},  // carets at 3k, 3k + 1, 3k + 2
        {9, 1, 9, 0},                                     // one character
        {9, 2, 9, 2},     {9, 3, 9, 2},                   // a cell's digits; a cell with its blank
        {0, 14, 0, 14},                                   // five cells
        {131, 0, 131, 0},  // after the last cell: cell 44 starts at 132, past the text's end, so
                           // the box keeps the end it accepts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " length " << c.length);
        tessary::HexBox* box = BaseBox(1);
        // This call snaps too, so the length set next counts from the snapped start: asking for 10
        // moves the caret to 9 first.
        box->setSelStart(c.start);
        box->setSelLength(c.length);
        EXPECT_EQ(box->selStart(), c.snappedStart);
        EXPECT_EQ(box->selLength(), c.snappedLength);
        EXPECT_EQ(RememberedBox(1), box);
        // The remembered values are the snapped ones, not those asked for.
        EXPECT_EQ(form_->state().Memory(1).SelStart, c.snappedStart);
        EXPECT_EQ(form_->state().Memory(1).SelLength, c.snappedLength);
    }
    // The byte at offset 44 lies past the base area: nothing is read.
    EXPECT_EQ(Rows(1).first(), "Offs: 44 (0x2C) Len: 0 (0x00) ");
    EXPECT_EQ(Rows(1)[1], "");
}

TEST_F(Inspector, DraggingEitherWayGivesTheSameSelection) {
    LoadSpriteStartingWith({0x10, 0x20, 0x30, 0x40});
    // Characters 4 to 10 make a raw start of 4 and length of 6. The start snaps back to 3, and the
    // length becomes two cells without the last blank, 5.
    DragSelect(BaseBox(1), 4, 10);
    const QStringList forward = Rows(1);
    const int start = BaseBox(1)->selStart();
    const int length = BaseBox(1)->selLength();
    DragSelect(BaseBox(1), 10, 4);
    EXPECT_EQ(Rows(1), forward);
    EXPECT_EQ(BaseBox(1)->selStart(), start);
    EXPECT_EQ(BaseBox(1)->selLength(), length);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(forward[0], "Offs: 1 (0x01) Len: 2 (0x02) ");
}

TEST_F(Inspector, KeyboardAndFocusEndSnappedAndDecoded) {
    LoadSpriteStartingWith({0x01, 0x02, 0x03});
    ClickAt(BaseBox(1), 3);
    // Each key adds three characters and snapping drops the trailing blank, so the length goes
    // from 0 to 2 and then to 5.
    QTest::keyClick(BaseBox(1), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(BaseBox(1), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(BaseBox(1)->selStart(), 3);
    EXPECT_EQ(BaseBox(1)->selLength(), 5);
    // Read with the low byte first, 02 03 is 0x0302, which is 770.
    EXPECT_EQ(Rows(1)[4], "770") << "bytes 02 03";

    // Tabbing into the Extra box decodes its current selection.
    SelectionList(1)->setRowText(0, "stale");
    BaseBox(1)->setFocus();
    QTest::keyClick(BaseBox(1), Qt::Key_Tab);
    ASSERT_TRUE(ExtraBox(1)->hasFocus());
    EXPECT_EQ(Rows(1)[0], "Offs: 0 (0x00) Len: 0 (0x00) ");
    EXPECT_EQ(Rows(1)[2], "32") << "the extra area's first byte, 0x20";
    EXPECT_EQ(RememberedBox(1), ExtraBox(1));
}

TEST_F(Inspector, UpdatingMakesSelectionChangesDoNothing) {
    LoadSpriteStartingWith({0x01});
    DragSelect(BaseBox(1), 0, 5);
    const QStringList rows = Rows(1);
    form_->state().Updating = true;
    // With snapping at work, start 4 would become 3 and length 7 would become 5, so the raw values
    // prove that the handler returned early.
    ExtraBox(1)->setSelStart(4);
    ExtraBox(1)->setSelLength(7);
    EXPECT_EQ(ExtraBox(1)->selStart(), 4) << "not snapped";
    EXPECT_EQ(ExtraBox(1)->selLength(), 7);
    EXPECT_EQ(Rows(1), rows);
    EXPECT_EQ(RememberedBox(1), BaseBox(1));
    form_->state().Updating = false;
}

TEST_F(Inspector, APanelWithoutARecordSnapsButKeepsListAndMemory) {
    LoadMap(2, MapWith(1, 0, 0), "no-kind.map");
    ClickKind(2, tessary::Sector);
    Store(2).SelectedKind = tessary::NoKind;  // as after a load that dropped the kind
    SelectionList(2)->setRowText(0, "kept");
    // The box itself still snaps: start 4 goes to 3, and length 4 keeps one cell's two digits.
    BaseBox(2)->setSelStart(4);
    BaseBox(2)->setSelLength(4);
    EXPECT_EQ(BaseBox(2)->selStart(), 3);
    EXPECT_EQ(BaseBox(2)->selLength(), 2);
    EXPECT_EQ(SelectionList(2)->rowText(0), "kept");
    EXPECT_EQ(form_->state().Memory(2).SelStart, 0);
    EXPECT_FALSE(form_->state().Updating);
}

}  // namespace
}  // namespace testmap
