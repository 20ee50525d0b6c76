/*
 * Drives a SpinEdit in a shown, active window with simulated keys, clicks and focus moves, then
 * checks its text, its value and its change signal. The fixture gives the spin edit a range of 0
 * to 299 and adds a plain line edit for the focus to go to. A handler on the signal appends the
 * current text to changes_, so the list shows both how often and with what text it was raised.
 * Results are read straight after each event, without waiting on the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "qt/widgets/spin_edit.h"

namespace tessary {
namespace {

class SpinEditTest : public testing::Test {
  protected:
    // The window must be active before a test runs: setFocus() on a child takes effect only in an
    // active window, and the tests depend on focus moving at once. The window owns both children
    // and deletes them, so spin_ and other_ are plain pointers.
    SpinEditTest() {
        window_.resize(200, 80);
        spin_ = new SpinEdit(&window_);
        other_ = new QLineEdit(&window_);
        other_->move(0, 40);
        spin_->setMaxValue(299);
        window_.show();
        QApplication::setActiveWindow(&window_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        // Connected after the maximum is set, so nothing from the setup lands in changes_.
        QObject::connect(spin_, &SpinEdit::changed, [this] { changes_.push_back(spin_->text()); });
    }

    // The spin edit's own text field, as the user types into it.
    [[nodiscard]] QLineEdit* editor() const { return spin_->findChild<QLineEdit*>(); }

    // Selecting everything first makes the first key replace the old text. The keys arrive one at
    // a time, so each may raise a change of its own.
    void Type(const QString& text) {
        spin_->setFocus();
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
    }

    // Declared first so that it outlives the window: a spin edit losing the focus as the window
    // closes may still write its text.
    QStringList changes_;  // the text seen by each change, as it was raised
    QWidget window_;
    SpinEdit* spin_;
    QLineEdit* other_;
};

// Uses a spin edit of its own, because the fixture's already has its maximum moved to 299.
TEST_F(SpinEditTest, StartsAtZero) {
    SpinEdit fresh;
    EXPECT_EQ(fresh.text(), "0");
    EXPECT_EQ(fresh.value(), 0);
    EXPECT_EQ(fresh.minValue(), 0);
    EXPECT_EQ(fresh.maxValue(), 0);
}

// The range limits what is written, not what is read: with 0 to 299 in force, a typed 1000 reads
// as 1000 and -7 as -7. A sign without digits and an empty field read as 0.
TEST_F(SpinEditTest, ReadsTheTextWithoutClamping) {
    struct Case {
        QString typed;
        int value;
    };
    const Case cases[] = {{"5", 5}, {"1000", 1000}, {"-7", -7}, {"-", 0},
                          {"+", 0}, {"", 0},        {"+12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // keyClicks() with an empty string sends no key and would leave the previous case's text
        // in place, so the selection is deleted instead.
        if (c.typed.isEmpty()) {
            spin_->setFocus();
            editor()->selectAll();
            QTest::keyClick(editor(), Qt::Key_Delete);
        } else {
            Type(c.typed);
        }
        EXPECT_EQ(spin_->text(), c.typed);
        EXPECT_EQ(spin_->value(), c.value);
    }
}

// Nothing typed holds a blank, but a text the program sets may: ASCII blanks around the number
// are passed over, as the box has always read its text.
TEST_F(SpinEditTest, ReadsATextSetWithBlanksAroundTheNumber) {
    struct Case {
        QString text;
        int value;
    };
    // A blank between the sign and the digit is not passed over, so " - 5" reads as 0. The
    // no-break space is not an ASCII blank, so the 6 after it is not read either.
    const Case cases[] = {
        {" 7", 7}, {"8 ", 8}, {"\t+9\r\n", 9}, {" - 5", 0}, {QChar(0xA0) + QString("6"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        editor()->setText(c.text);
        EXPECT_EQ(spin_->value(), c.value);
    }
}

TEST_F(SpinEditTest, RefusesCharactersThatAreNoPartOfAnInteger) {
    Type("12a3");
    EXPECT_EQ(spin_->text(), "123");
}

// With the maximum below the minimum, the lower bound is tested first and one bound is applied.
// For 0..-2, writing 0 is not below 0 but is above -2, giving -2; writing -1 is below 0, giving 0,
// which is not lowered again to -2.
TEST_F(SpinEditTest, WritesClampUnlessMinimumEqualsMaximum) {
    struct Case {
        int minimum, maximum, written;
        QString text;
    };
    const Case cases[] = {
        {0, 299, 500, "299"}, {0, 299, -1, "0"}, {0, 299, 42, "42"},
        {0, 0, -1, "-1"},     {0, 0, 77, "77"},  // equal bounds: written unchanged
        {0, -2, 0, "-2"},     {0, -2, -1, "0"},  // a maximum below the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " <- " << c.written);
        spin_->setMinValue(c.minimum);
        spin_->setMaxValue(c.maximum);
        spin_->setValue(c.written);
        EXPECT_EQ(spin_->text(), c.text);
    }
}

TEST_F(SpinEditTest, ChangeIsRaisedSynchronouslyForEveryTextChangeAndOnlyThen) {
    spin_->setValue(7);
    EXPECT_EQ(changes_, QStringList{"7"});
    spin_->setValue(7);
    EXPECT_EQ(changes_, QStringList{"7"})
        << "a write that leaves the text as it was raises nothing";
    spin_->setValue(1000);  // clamped to 299
    spin_->setValue(299);
    EXPECT_EQ(changes_, (QStringList{"7", "299"}));
    // The first key replaces the selected 299 in a single change, so no empty text appears between
    // "299" and "1".
    Type("12");
    EXPECT_EQ(changes_, (QStringList{"7", "299", "1", "12"}));
}

TEST_F(SpinEditTest, StepsStayWithinTheRange) {
    spin_->setValue(298);
    spin_->setFocus();
    QTest::keyClick(spin_, Qt::Key_Up);
    EXPECT_EQ(spin_->value(), 299);
    QTest::keyClick(spin_, Qt::Key_Up);
    EXPECT_EQ(spin_->value(), 299) << "the up key at the maximum stays there";
    spin_->setValue(0);
    QTest::keyClick(spin_, Qt::Key_Down);
    EXPECT_EQ(spin_->value(), 0);
    changes_.clear();
    spin_->stepBy(1);
    EXPECT_EQ(changes_, QStringList{"1"});
}

TEST_F(SpinEditTest, UpButtonAtTheMaximumStaysThere) {
    spin_->setValue(299);
    changes_.clear();
    // The up button is the upper half of the right edge.
    QTest::mouseClick(spin_, Qt::LeftButton, {}, QPoint(spin_->width() - 4, 3));
    EXPECT_EQ(spin_->value(), 299);
    EXPECT_TRUE(changes_.isEmpty());
    // A click from 10 must give 11, which shows that the point really hits the button; the
    // unchanged 299 above would also result from a click that missed.
    spin_->setValue(10);
    QTest::mouseClick(spin_, Qt::LeftButton, {}, QPoint(spin_->width() - 4, 3));
    EXPECT_EQ(spin_->value(), 11);
}

TEST_F(SpinEditTest, LeavingWithAnOutOfRangeValueWritesItBackClamped) {
    Type("5000");
    EXPECT_EQ(spin_->text(), "5000");
    other_->setFocus();
    EXPECT_EQ(spin_->text(), "299");
    // Only an out-of-range value is written back. The lone sign reads as 0, so its text is kept
    // rather than turned into "0".
    Type("-");
    other_->setFocus();
    EXPECT_EQ(spin_->text(), "-") << "a lone sign reads as the minimum, which is in range";
    Type("-3");
    other_->setFocus();
    EXPECT_EQ(spin_->text(), "0");
}

// The focus arrives by Backtab because a QLineEdit normally selects all its text when it is
// reached by the tab keys; a plain setFocus() would not bring that about.
TEST_F(SpinEditTest, TakingTheFocusSelectsNoText) {
    spin_->setValue(123);
    other_->setFocus();
    QTest::keyClick(other_, Qt::Key_Backtab);
    ASSERT_TRUE(spin_->hasFocus());
    EXPECT_FALSE(editor()->hasSelectedText());
}

// Reads by name through Qt's property system instead of the C++ getters, so renaming a property
// breaks this test even where the getters still work.
TEST_F(SpinEditTest, StateIsReadableAsProperties) {
    spin_->setValue(12);
    EXPECT_EQ(spin_->property("value").toInt(), 12);
    EXPECT_EQ(spin_->property("maxValue").toInt(), 299);
    EXPECT_EQ(spin_->property("minValue").toInt(), 0);
}

}  // namespace
}  // namespace tessary
