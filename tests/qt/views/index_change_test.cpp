#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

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
    ASSERT_EQ(ExtraBox(1)->selLength(), 11);
    TypeIndex(1, "2");  // sprite 2: its extra bytes run from 0x10 + 2 * 2
    EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, 2);
    EXPECT_TRUE(Spin(1)->hasFocus()) << "typing stays in the spin edit";
    EXPECT_EQ(ExtraBox(1)->selStart(), 12);
    EXPECT_EQ(ExtraBox(1)->selLength(), 11);
    EXPECT_EQ(SelectionList(1)->rowText(0), "Offs: 4 (0x04) Len: 4 (0x04) ");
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
    EXPECT_EQ(BaseBox(1)->text().left(2), QString::asprintf("%02X", (0x10 + 299) & 0xFF));

    // A pasted negative number shows record 0; the spin edit keeps the pasted text while it has
    // the focus and clamps it when the user leaves it.
    QGuiApplication::clipboard()->setText(QStringLiteral("-42"));
    auto* editor = Spin(1)->findChild<QLineEdit*>();
    Spin(1)->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(1)->text().left(2), "10");
    EXPECT_TRUE(Spin(1)->hasFocus());
    EXPECT_EQ(Spin(1)->text(), "-42");
    QTest::mouseClick(BaseBox(1)->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(Spin(1)->hasFocus());
    EXPECT_EQ(Spin(1)->text(), "0");

    Spin(1)->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0) << "an empty text reads as index 0";
}

TEST_F(IndexChange, UpAtTheLastRecordStaysThere) {
    LoadMap(1, MapWith(0, 300, 0), "up.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "299");
    Spin(1)->setFocus();
    QTest::keyClick(Spin(1), Qt::Key_Up);
    EXPECT_EQ(Spin(1)->text(), "299");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 299);
}

TEST_F(IndexChange, WithoutAChosenKindNothingHappens) {
    LoadMap(2, MapWith(3, 0, 0), "ignored.map");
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
    ASSERT_EQ(RememberedBox(2), ExtraBox(2));
    LoadMap(2, MapWith(0, 5, 0, 0x40), "after.map");  // the wall index falls back to 0
    TypeIndex(2, "3");
    EXPECT_EQ(RememberedBox(2), BaseBox(2)) << "a load remembers the Base box";
    EXPECT_EQ(BaseBox(2)->selStart(), 3) << "with the selection the panel remembered";
    EXPECT_EQ(BaseBox(2)->selLength(), 2);
    EXPECT_EQ(SelectionList(2)->rowText(0), "Offs: 1 (0x01) Len: 1 (0x01) ");
    EXPECT_EQ(SelectionList(2)->rowText(2), QString::number(0x44)) << "wall 3's second byte";
    ClickSpinArrow(2, true);
    EXPECT_TRUE(BaseBox(2)->hasFocus());
    EXPECT_EQ(BaseBox(2)->selStart(), 3);
    EXPECT_EQ(SelectionList(2)->rowText(2), QString::number(0x45)) << "wall 4's second byte";
}

// Before any selection in the panel, the first index change after a load and a kind choice
// shows the Base box's caret at 0 and decodes nothing, even though choosing the kind refilled
// both boxes.
TEST_F(IndexChange, TheFirstChangeAfterALoadFocusesTheBaseBoxWithACaretAtZero) {
    LoadMap(1, MapWith(0, 0, 6), "first.map");
    ClickKind(1, tessary::Sprite);
    ASSERT_EQ(RememberedBox(1), BaseBox(1));
    ClickSpinArrow(1, true);
    EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, 1);
    EXPECT_TRUE(BaseBox(1)->hasFocus());
    EXPECT_EQ(BaseBox(1)->selStart(), 0);
    EXPECT_EQ(BaseBox(1)->selLength(), 0);
    EXPECT_EQ(ExtraBox(1)->selLength(), 0);
    EXPECT_EQ(SelectionList(1)->rowText(0), "Offs: 0 (0x00) Len: 0 (0x00) ");
    EXPECT_EQ(RememberedBox(1), BaseBox(1));
}

struct SpinInput {
    std::string name;
    std::function<void(tessary::SpinEdit*)> act;
    int index;        // the wall shown afterwards, from wall 20
    bool focusStays;  // in the spin edit, rather than going to the remembered box
};

// Every way the user changes the index from the keyboard (or the wheel over the box) leaves
// the focus in the spin edit; a click on an arrow button hands it to the remembered box. Either
// way the remembered selection is put back and decoded for the new record.
TEST_F(IndexChange, KeyboardInputKeepsTheFocusInTheSpinEdit) {
    const auto wheel = [](tessary::SpinEdit* spin, int delta) {
        const QPointF centre = QRectF(spin->rect()).center();
        QWheelEvent event(centre, spin->mapToGlobal(centre), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &event);
    };
    const std::vector<SpinInput> inputs = {
        {"Up", [](tessary::SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, 21, true},
        {"Down", [](tessary::SpinEdit* s) { QTest::keyClick(s, Qt::Key_Down); }, 19, true},
        {"PageUp", [](tessary::SpinEdit* s) { QTest::keyClick(s, Qt::Key_PageUp); }, 30, true},
        {"a digit typed", [](tessary::SpinEdit* s) { QTest::keyClick(s, Qt::Key_5); }, 205, true},
        {"Backspace", [](tessary::SpinEdit* s) { QTest::keyClick(s, Qt::Key_Backspace); }, 2, true},
        {"wheel up", [&](tessary::SpinEdit* s) { wheel(s, 120); }, 21, true},
        {"up arrow clicked", [this](tessary::SpinEdit*) { ClickSpinArrow(1, true); }, 21, false},
        {"down arrow clicked", [this](tessary::SpinEdit*) { ClickSpinArrow(1, false); }, 19, false},
    };
    LoadMap(1, MapWith(0, 300, 0), "keys.map");
    ClickKind(1, tessary::Wall);
    for (const SpinInput& input : inputs) {
        SCOPED_TRACE(input.name);
        TypeIndex(1, "20");
        DragSelect(BaseBox(1), 3, 8);  // bytes 1 and 2
        Spin(1)->setFocus();
        Spin(1)->findChild<QLineEdit*>()->end(false);
        input.act(Spin(1));
        EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, input.index);
        EXPECT_EQ(Spin(1)->hasFocus(), input.focusStays);
        EXPECT_EQ(BaseBox(1)->hasFocus(), !input.focusStays);
        EXPECT_EQ(BaseBox(1)->selStart(), 3);
        EXPECT_EQ(BaseBox(1)->selLength(), 5);
        const int first = (0x10 + input.index + 1) & 0xFF;
        const int value = first | ((first + 1) & 0xFF) << 8;
        EXPECT_EQ(SelectionList(1)->rowText(4), QString::number(value));
        EXPECT_FALSE(form_->state().Updating);
    }
}

TEST_F(IndexChange, TypingAThreeDigitIndexShowsThatRecord) {
    LoadMap(1, MapWith(0, 300, 0), "typed.map");
    ClickKind(1, tessary::Wall);
    DragSelect(BaseBox(1), 0, 2);
    QTest::mouseClick(Spin(1)->findChild<QLineEdit*>(), Qt::LeftButton);
    QTest::keyClick(Spin(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Spin(1), QStringLiteral("123"));
    EXPECT_EQ(Spin(1)->text(), "123");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 123);
    EXPECT_EQ(BaseBox(1)->text().left(2), QString::asprintf("%02X", (0x10 + 123) & 0xFF));
    EXPECT_EQ(SelectionList(1)->rowText(2), QString::number((0x10 + 123) & 0xFF));
    EXPECT_TRUE(Spin(1)->hasFocus());
}

TEST_F(IndexChange, HoldingUpStepsOneRecordForEachPress) {
    LoadMap(1, MapWith(0, 300, 0), "held.map");
    ClickKind(1, tessary::Wall);
    DragSelect(BaseBox(1), 0, 2);
    Spin(1)->setFocus();
    QTest::keyPress(Spin(1), Qt::Key_Up);
    for (int press = 1; press < 50; ++press) {  // what the keyboard sends while the key is held
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Spin(1), &repeat);
    }
    QTest::keyRelease(Spin(1), Qt::Key_Up);
    EXPECT_EQ(Spin(1)->text(), "50");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 50);
    EXPECT_TRUE(Spin(1)->hasFocus());
    EXPECT_EQ(SelectionList(1)->rowText(2), QString::number(0x10 + 50));
}

}  // namespace
}  // namespace testmap
