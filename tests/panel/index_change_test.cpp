/*
 * Drives the index spin box of a panel and checks what follows from a new index: the record shown,
 * the text selection, the decoded values and the keyboard focus. Each test loads a generated map,
 * in most cases picks a record kind, and then types, pastes or steps an index. The bytes of a
 * generated record count up from a start that depends on its index, so a displayed byte tells
 * which record is shown.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class IndexChange : public WindowFixture {};

TEST_F(IndexChange, TheSelectionStaysSelectedAndDecodedInTheNextRecord) {
    LoadMap(1, MapWith(0, 0, 10), "keep.map");
    ClickKind(1, tessary::Sprite);
    DragSelect(ExtraBox(1), 12, 23);  // bytes 4 to 7 of the extra record
    ASSERT_EQ(ExtraBox(1)->selStart(), 12);
    // A byte takes three characters, two digits and a blank. Four bytes from byte 4 start at 4 * 3
    // = 12 and span 4 * 3 - 1 = 11, without the last blank.
    ASSERT_EQ(ExtraBox(1)->selLength(), 11);
    TypeIndex(1, "2");  // sprite 2: its extra bytes run from 0x10 + 2 * 2
    EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, 2);
    EXPECT_TRUE(ExtraBox(1)->hasFocus());
    EXPECT_EQ(ExtraBox(1)->selStart(), 12);
    EXPECT_EQ(ExtraBox(1)->selLength(), 11);
    EXPECT_EQ(SelectionList(1)->rowText(0), "Offs: 4 (0x04) Len: 4 (0x04) ");
    // The four bytes read as one little-endian number, 0x1B1A1918 or 454695192.
    const std::uint32_t expected = 0x18u | 0x19u << 8 | 0x1Au << 16 | 0x1Bu << 24;
    EXPECT_EQ(SelectionList(1)->rowText(6), QString::number(expected));
    EXPECT_FALSE(form_->state().Updating);
}

TEST_F(IndexChange, OutOfRangeValuesShowTheLastRecordOrTheFirst) {
    LoadMap(1, MapWith(0, 300, 0), "range.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "5000");
    EXPECT_EQ(Spin(1)->text(), "5000") << "the text may hold any number while it is typed";
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 299);
    // Wall 299 starts with 16 + 299 = 315 = 0x13B, cut to one byte: "3B".
    EXPECT_EQ(BaseBox(1)->text().left(2), QString::asprintf("%02X", (0x10 + 299) & 0xFF));

    // A pasted negative number shows record 0; the spin edit, left for the hex box, clamps its
    // text.
    QGuiApplication::clipboard()->setText(QStringLiteral("-42"));
    auto* editor = Spin(1)->findChild<QLineEdit*>();
    Spin(1)->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(1)->text().left(2), "10");
    EXPECT_FALSE(Spin(1)->hasFocus());
    EXPECT_EQ(Spin(1)->text(), "0");

    // The paste moved the focus to the hex box, so it has to come back before the text can be
    // cleared.
    Spin(1)->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0) << "an empty text reads as index 0";
}

TEST_F(IndexChange, UpAtTheLastRecordStaysThere) {
    LoadMap(1, MapWith(0, 300, 0), "up.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "299");
    // TypeIndex leaves the focus in a hex box, so the spin box needs it again for the Up key.
    Spin(1)->setFocus();
    QTest::keyClick(Spin(1), Qt::Key_Up);
    EXPECT_EQ(Spin(1)->text(), "299");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 299);
}

TEST_F(IndexChange, WithoutAChosenKindNothingHappens) {
    LoadMap(2, MapWith(3, 0, 0), "ignored.map");
    // Puts the focus on a known control, so that a jump to the Base box would show below.
    LoadButton(2)->setFocus();
    Spin(2)->setEnabled(
        true);  // only a program write reaches it in use; a user's typing is the same event
    TypeIndex(2, "2");
    EXPECT_EQ(Store(2).Table(tessary::Sector).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(2)->text(), "");
    EXPECT_FALSE(BaseBox(2)->hasFocus());
    EXPECT_FALSE(form_->state().Updating);
}

TEST_F(IndexChange, RightAfterALoadTheFocusGoesToTheBaseBox) {
    LoadMap(2, MapWith(0, 10, 0), "before.map");
    ClickKind(2, tessary::Wall);
    DragSelect(ExtraBox(2), 3, 5);
    TypeIndex(2, "6");  // even walls have extra records
    ASSERT_TRUE(ExtraBox(2)->hasFocus());
    LoadMap(2, MapWith(0, 5, 0, 0x40), "after.map");  // the wall index falls back to 0
    TypeIndex(2, "3");
    EXPECT_TRUE(BaseBox(2)->hasFocus()) << "a load remembers the Base box";
    // Characters 3 and 4 were selected in the Extra box; the same positions are now selected in
    // the Base box, which makes them byte 1 of the base record.
    EXPECT_EQ(BaseBox(2)->selStart(), 3) << "with the selection the panel remembered";
    EXPECT_EQ(BaseBox(2)->selLength(), 2);
    EXPECT_EQ(SelectionList(2)->rowText(0), "Offs: 1 (0x01) Len: 1 (0x01) ");
    EXPECT_EQ(SelectionList(2)->rowText(2), QString::number(0x44)) << "wall 3's second byte";
}

}  // namespace
}  // namespace testmap
