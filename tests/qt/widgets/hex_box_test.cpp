/*
 * Tests the read-only hex box: the text and colours it loads from RTF, and the selection that
 * mouse, keys and program calls leave behind. The HexBoxTest fixture shows a box and turns
 * character positions into real mouse and key events. Most tests load sixteen cells, 48
 * characters, and compare the result as a start and length. Others count the selectionChange
 * signal, which program setters raise even for an unchanged selection, but user input and new
 * content only for a changed one. CellSnapper stands in for the window's handler, which changes
 * the selection from inside that signal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qt/widgets/fonts.h"
#include "qt/widgets/hex_box.h"
#include "record_rtf.h"

namespace tessary {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// A selection without its direction: start is the lower end, whichever way it was dragged. The
// stream operator lets a failed comparison print both numbers.
struct Sel {
    int start = 0;
    int length = 0;
    friend bool operator==(const Sel&, const Sel&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Sel& sel) {
        return out << "(start " << sel.start << ", length " << sel.length << ")";
    }
};

Sel SelectionOf(const HexBox& box) {
    return {box.selStart(), box.selLength()};
}

std::vector<std::uint8_t> Counting(std::size_t count, int first = 0) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Steps of 17, or 0x11, give 00 11 22 up to FF for sixteen bytes from 0. The cast then
        // wraps, so byte 16 starts over at the first value.
        bytes[k] = static_cast<std::uint8_t>(first + 17 * static_cast<int>(k));
    }
    return bytes;
}

// Every other byte changed, so that red and black cells alternate.
std::vector<std::uint8_t> EveryOtherChanged(std::vector<std::uint8_t> bytes) {
    // Starting at 1 leaves the even bytes equal. Flipping one bit is certain to change a byte:
    // 0x11 becomes 0x51.
    for (std::size_t k = 1; k < bytes.size(); k += 2) {
        bytes[k] ^= 0x40;
    }
    return bytes;
}

// What the window does when a hex box's selection changes: it snaps it to whole cells, from
// inside the signal, guarding against the signals its own calls raise.
class CellSnapper {
  public:
    explicit CellSnapper(HexBox& box)
        : box_(box),
          connection_(QObject::connect(&box, &HexBox::selectionChange, &box, [this] { Snap(); })) {}
    // The lambda holds this, and the box outlives the snapper, so a connection left in place would
    // call a destroyed object.
    ~CellSnapper() { QObject::disconnect(connection_); }
    // A copy would share the connection, whose lambda still points at the first snapper.
    CellSnapper(const CellSnapper&) = delete;
    CellSnapper& operator=(const CellSnapper&) = delete;

    // The selection snapping gives for a selection of the given start and length.
    [[nodiscard]] static Sel Snapped(Sel raw, int textLength) {
        // A cell counts once both its digits are covered, and the start goes to the nearest cell
        // start. Start 4 with length 16 gives start 3 * (5 / 3) = 3 and 17 / 3 = 5 cells, so 3 * 5
        // - 1 = 14 characters.
        const int cells = (raw.length + 1) / 3;
        const int start = 3 * ((raw.start + 1) / 3);
        return {start, std::min(cells > 0 ? 3 * cells - 1 : 0, textLength - start)};
    }

  private:
    void Snap() {
        // Both setters announce even when nothing changes, so without this check Snap would call
        // itself without end.
        if (updating_) {
            return;
        }
        const QScopedValueRollback guard(updating_, true);
        // Both numbers are worked out before the first setter runs, because setSelStart collapses
        // the selection and would lose the length.
        const Sel snapped = Snapped(SelectionOf(box_), static_cast<int>(box_.text().size()));
        box_.setSelStart(snapped.start);
        box_.setSelLength(snapped.length);
    }

    HexBox& box_;
    QMetaObject::Connection connection_;
    bool updating_ = false;
};

class HexBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        // Wide enough for sixteen cells on one line, so in most tests a character position maps to
        // a point on a single row.
        box_.resize(480, 160);
        box_.show();
        // Mouse points come from the laid-out text, so the tests wait until the box is really on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    }

    void Load(const std::vector<std::uint8_t>& record, const std::vector<std::uint8_t>& other) {
        box_.loadRichText(testrtf::RecordRtf(record, other));
    }

    // Sixteen cells, one line in this box: 48 characters.
    void LoadSixteenCells() { Load(Counting(16), EveryOtherChanged(Counting(16))); }

    [[nodiscard]] int TextLength() const { return static_cast<int>(box_.text().size()); }

    // The point on the viewport between character pos - 1 and character pos.
    [[nodiscard]] QPoint PointBefore(int pos) const {
        QTextCursor cursor(box_.document());
        cursor.setPosition(pos);
        // The rectangle is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the box.
        return box_.cursorRect(cursor).center();
    }

    void Press(int pos, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(box_.viewport(), Qt::LeftButton, modifiers, PointBefore(pos));
    }
    void MoveTo(int pos) { QTest::mouseMove(box_.viewport(), PointBefore(pos)); }
    void Release(int pos) {
        QTest::mouseRelease(box_.viewport(), Qt::LeftButton, {}, PointBefore(pos));
    }

    // A real drag: press, the moves given, release where the last move ended.
    void Drag(int from, const std::vector<int>& moves) {
        Press(from);
        for (const int pos : moves) {
            MoveTo(pos);
        }
        // With no moves this is a plain click, released where it was pressed.
        Release(moves.empty() ? from : moves.back());
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&box_, key, modifiers);
    }

    HexBox box_;
};

struct RecordCase {
    std::string name;
    std::vector<std::uint8_t> record;
    std::vector<std::uint8_t> other;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of all its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class HexBoxRecordTest : public HexBoxTest, public testing::WithParamInterface<RecordCase> {};

// Byte k takes characters 3k to 3k + 2, and the blank after the digits has the colour of its cell.
// Positions outside the text give an invalid colour, and for the empty record that includes
// position 0.
TEST_P(HexBoxRecordTest, ShowsEachCellAtItsPlaceInItsColour) {
    const RecordCase& c = GetParam();
    Load(c.record, c.other);
    ASSERT_EQ(box_.text().toStdString(), testrtf::CellText(c.record));
    const std::vector<bool> differs = testrtf::Differences(c.record, c.other);
    for (std::size_t k = 0; k < c.record.size(); ++k) {
        SCOPED_TRACE("byte " + std::to_string(k));
        const int first = 3 * static_cast<int>(k);
        const QColor expected = differs[k] ? kRed : kBlack;
        EXPECT_EQ(box_.colourAt(first), expected);
        EXPECT_EQ(box_.colourAt(first + 1), expected);
        EXPECT_EQ(box_.colourAt(first + 2), expected);
    }
    EXPECT_FALSE(box_.colourAt(-1).isValid());
    EXPECT_FALSE(box_.colourAt(TextLength()).isValid());
}

TEST_P(HexBoxRecordTest, LinesWrapBetweenCells) {
    const RecordCase& c = GetParam();
    // The box is narrowed so that the longer records need several lines.
    box_.resize(150, 160);
    Load(c.record, c.other);
    QTextCursor end(box_.document());
    end.movePosition(QTextCursor::End);
    (void)box_.cursorRect(end);  // lays the document out
    const QTextLayout* layout = box_.document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    for (int line = 0; line < layout->lineCount(); ++line) {
        // Each line must begin with a cell's first digit, that is at a multiple of 3, so no cell
        // is split across two lines.
        EXPECT_EQ(layout->lineAt(line).textStart() % 3, 0) << "line " << line;
    }
    // Shorter records may fit on one line, so a wrap is demanded only from sixteen cells on.
    if (c.record.size() >= 16) {
        EXPECT_GT(layout->lineCount(), 1);
    }
}

std::vector<RecordCase> RecordCases() {
    // The names become parts of test names, so they have to be unique and hold only letters and
    // digits.
    return {
        {"Empty", {}, {}},
        {"OneRedCell", {0xAB}, {0xAC}},
        {"RedFirstThenByTurns", {1, 2, 3, 4, 5}, {9, 2, 9, 4, 9}},
        {"SixteenAlternating", Counting(16), EveryOtherChanged(Counting(16))},
        {"SpriteHalfRed", Counting(44, 3), EveryOtherChanged(Counting(44, 3))},
        {"SixtyAllEqual", Counting(60, 5), Counting(60, 5)},
        {"LongerThanTheOther", Counting(24), Counting(10)},
    };
}

INSTANTIATE_TEST_SUITE_P(Records, HexBoxRecordTest, testing::ValuesIn(RecordCases()),
                         [](const auto& test) { return test.param.name; });

TEST_F(HexBoxTest, PlainContentReplacesRichContentInBlack) {
    Load(Counting(8), EveryOtherChanged(Counting(8)));
    // Character 4 is in cell 1, which differs. Without this check the black text below could not
    // show that the old colours had gone.
    ASSERT_EQ(box_.colourAt(4), kRed);
    box_.setPlainContent(QStringLiteral("AB CD EF"));
    EXPECT_EQ(box_.text(), QStringLiteral("AB CD EF"));
    for (int pos = 0; pos < TextLength(); ++pos) {
        EXPECT_EQ(box_.colourAt(pos), kBlack) << pos;
    }
    Load(Counting(2), Counting(2));
    EXPECT_EQ(box_.text().toStdString(), testrtf::CellText(Counting(2)));
}

TEST_F(HexBoxTest, IsAReadOnlyFixedPitchBoxThatWrapsWords) {
    EXPECT_TRUE(box_.isReadOnly());
    EXPECT_TRUE(box_.textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(box_.textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_FALSE(box_.textInteractionFlags().testFlag(Qt::TextEditable));
    EXPECT_EQ(box_.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(box_.verticalScrollBar()->isVisible());
    EXPECT_TRUE(box_.tabChangesFocus());
    EXPECT_EQ(box_.wordWrapMode(), QTextOption::WordWrap);
    EXPECT_EQ(box_.lineWrapMode(), QTextEdit::WidgetWidth);

    // The window's one fixed-pitch font: Courier New 9 pt, or its nearest installed stand-in.
    EXPECT_EQ(box_.font(), tessary::FixedFont());
    EXPECT_EQ(box_.font().styleHint(), QFont::Monospace);
    // QFontInfo describes the font the system really uses, which can differ from the one asked
    // for. 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
    const QFontInfo used(box_.font());
    EXPECT_EQ(used.pixelSize(), 12);
    EXPECT_TRUE(used.fixedPitch()) << used.family().toStdString();

    LoadSixteenCells();
    box_.setFocus();
    // A letter and both deleting keys are sent to the focused box, and the text must come through
    // unchanged.
    Key(Qt::Key_A);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box_.text().toStdString(), testrtf::CellText(Counting(16)));
}

// The glyphs of every cell, with their places, as a line of text in font lays them out.
std::vector<std::pair<quint32, QPointF>> CellGlyphs(const QFont& font) {
    std::vector<std::uint8_t> everyByte(256);
    for (std::size_t k = 0; k < everyByte.size(); ++k) {
        everyByte[k] = static_cast<std::uint8_t>(k);
    }
    QTextLayout layout(QString::fromStdString(testrtf::CellText(everyByte)), font);
    layout.beginLayout();
    // The huge width keeps all 768 characters on one line, so places from two fonts can be
    // compared directly.
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    std::vector<std::pair<quint32, QPointF>> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype k = 0; k < indexes.size(); ++k) {
            glyphs.emplace_back(indexes[k], places[k]);
        }
    }
    return glyphs;
}

// However the box spares itself text shaping, its cells keep the glyphs and places that
// shaped text gives them.
TEST_F(HexBoxTest, CellsLookAsShapedTextWould) {
    QFont shaped = box_.font();
    // Only the style strategy differs between the two fonts, so a difference in glyphs or places
    // can come from nothing else.
    shaped.setStyleStrategy(QFont::PreferDefault);
    const auto glyphs = CellGlyphs(box_.font());
    // One glyph for each character, blanks included: no ligature merges two of them.
    EXPECT_EQ(glyphs.size(), 3u * 256u);
    EXPECT_EQ(glyphs, CellGlyphs(shaped));
}

// A text edit with selectable text normally gives its viewport the I-beam, so the arrow has to
// survive both a hover and a drag.
TEST_F(HexBoxTest, PointerStaysAnArrow) {
    LoadSixteenCells();
    EXPECT_EQ(box_.viewport()->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent hover(QEvent::MouseMove, PointBefore(10),
                      box_.viewport()->mapToGlobal(PointBefore(10)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box_.viewport(), &hover);
    Drag(4, {12, 20});
    EXPECT_EQ(box_.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(HexBoxTest, DraggingSelectsFromThePressPointEitherWay) {
    LoadSixteenCells();
    struct Case {
        int from;
        std::vector<int> moves;
    };
    // The cases run in both directions, turn back midway, reach the end of the text, and include a
    // move that stays at the press point and a click with no move. Only the press and the last
    // point count: from 20 by way of 2 and 9 to 4 gives start 4, length 16.
    const Case cases[] = {
        {0, {4, 7}},    {7, {4, 0}},    {4, {30, 20}}, {20, {2, 9, 4}},
        {10, {47, 48}}, {48, {30, 10}}, {5, {5, 6}},   {12, {}},
    };
    for (const Case& c : cases) {
        const int to = c.moves.empty() ? c.from : c.moves.back();
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(to));
        Drag(c.from, c.moves);
        EXPECT_EQ(SelectionOf(box_), (Sel{std::min(c.from, to), std::abs(to - c.from)}));
    }
}

TEST_F(HexBoxTest, EachDragStepThatMovesTheSelectionIsAnnouncedOnce) {
    LoadSixteenCells();
    QSignalSpy spy(&box_, &HexBox::selectionChange);
    Press(3);
    EXPECT_EQ(spy.count(), 1);
    MoveTo(9);
    EXPECT_EQ(spy.count(), 2);
    // One pixel further is still nearest to position 9, so the selection stays and no signal
    // follows.
    QTest::mouseMove(box_.viewport(), PointBefore(9) + QPoint(1, 0));  // same character
    EXPECT_EQ(spy.count(), 2);
    MoveTo(6);
    EXPECT_EQ(spy.count(), 3);
    Release(6);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(SelectionOf(box_), (Sel{3, 3}));
    Press(3);  // onto the selection's start: the caret moves there, the selection goes
    // The start is still 3, but the length falls from 3 to 0, and that counts as a change.
    EXPECT_EQ(spy.count(), 4);
    Release(3);
    EXPECT_EQ(SelectionOf(box_), (Sel{3, 0}));
    Press(3);  // nothing moves
    Release(3);
    EXPECT_EQ(spy.count(), 4);
}

// Each signal snaps the selection in the middle of the drag, yet the next move must extend from
// the point first pressed and not from the snapped edge. The end result therefore equals snapping
// the raw drag once.
TEST_F(HexBoxTest, DragUnderCellSnappingEndsWithTheDraggedCells) {
    LoadSixteenCells();
    const CellSnapper snapper(box_);
    struct Case {
        int from;
        std::vector<int> moves;
    };
    // The last case crosses its press point and comes back: from 16 to 23 is start 16, length 7,
    // which snaps to start 15, length 5. Going from 1 to 2 covers no whole cell and leaves a caret
    // at 0.
    const Case cases[] = {
        {0, {2, 5, 7}}, {7, {5, 2, 0}}, {4, {10, 31, 20}}, {20, {26, 9, 4}},
        {31, {47, 48}}, {46, {30, 13}}, {1, {2}},          {16, {15, 10, 16, 23}},
    };
    for (const Case& c : cases) {
        const int to = c.moves.back();
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(to));
        Drag(c.from, c.moves);
        const Sel raw{std::min(c.from, to), std::abs(to - c.from)};
        EXPECT_EQ(SelectionOf(box_), CellSnapper::Snapped(raw, TextLength()));
    }
}

TEST_F(HexBoxTest, ShiftClickExtendsFromTheSelectionStart) {
    LoadSixteenCells();
    box_.setSelStart(6);
    box_.setSelLength(5);
    // A press with Shift keeps 6 as the fixed end, and the drag goes on from there to 27, a length
    // of 21.
    Press(21, Qt::ShiftModifier);
    MoveTo(27);
    Release(27);
    EXPECT_EQ(SelectionOf(box_), (Sel{6, 21}));
    // The same fixed end now serves leftwards, so the selection flips to 0 up to 6.
    Press(0, Qt::ShiftModifier);
    Release(0);
    EXPECT_EQ(SelectionOf(box_), (Sel{0, 6}));
}

TEST_F(HexBoxTest, DoubleClickPlacesTheCaretLikeAClick) {
    LoadSixteenCells();
    // A text edit would normally select the word under a double click. Here that would be a cell's
    // two digits, but a bare caret is wanted.
    QTest::mouseDClick(box_.viewport(), Qt::LeftButton, {}, PointBefore(10));
    Release(10);
    EXPECT_EQ(SelectionOf(box_), (Sel{10, 0}));
}

TEST_F(HexBoxTest, SetSelStartCollapsesToAClampedCaret) {
    LoadSixteenCells();
    const std::pair<int, int> cases[] = {{7, 7},  {0, 0},   {48, 48},
                                         {-5, 0}, {49, 48}, {1000000, 48}};
    for (const auto& [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        // Each round starts from a real selection, so that the collapse to a caret is seen as well
        // as the clamping.
        box_.setSelStart(3);
        box_.setSelLength(9);
        box_.setSelStart(asked);
        EXPECT_EQ(SelectionOf(box_), (Sel{kept, 0}));
    }
}

TEST_F(HexBoxTest, SetSelLengthKeepsTheStartAndClampsAtTheEnd) {
    LoadSixteenCells();
    // From start 6 in a text of 48 characters at most 42 can be selected, and a negative length
    // counts as 0.
    const std::pair<int, int> cases[] = {{5, 5},   {0, 0},        {42, 42},
                                         {43, 42}, {1000000, 42}, {-4, 0}};
    for (const auto& [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        box_.setSelStart(6);
        box_.setSelLength(asked);
        EXPECT_EQ(SelectionOf(box_), (Sel{6, kept}));
    }
    // A selection dragged leftwards still starts at its lower end.
    Drag(20, {11});
    // The drag leaves the caret at 11 and the anchor at 20. The new length has to count up from
    // 11, not from the anchor.
    box_.setSelLength(2);
    EXPECT_EQ(SelectionOf(box_), (Sel{11, 2}));
}

TEST_F(HexBoxTest, SetSelLengthScrollsTheEndIntoView) {
    Load(Counting(60), Counting(60));
    // Sixty cells are 180 characters, far more than a box this small can show.
    box_.resize(150, 60);
    box_.setSelStart(0);
    QTextCursor end(box_.document());
    end.movePosition(QTextCursor::End);
    // If the end were visible already, the check after the call would prove nothing.
    ASSERT_FALSE(box_.viewport()->rect().contains(box_.cursorRect(end)));
    box_.setSelLength(TextLength());
    // The box's own caret stands at the end of the selection after setSelLength, so its rectangle
    // shows where the view went.
    EXPECT_TRUE(box_.viewport()->rect().contains(box_.cursorRect()));
    EXPECT_GT(box_.verticalScrollBar()->value(), 0);
}

TEST_F(HexBoxTest, PropertiesReadAndSetTheSelection) {
    LoadSixteenCells();
    EXPECT_TRUE(box_.setProperty("selStart", 9));
    EXPECT_TRUE(box_.setProperty("selLength", 4));
    EXPECT_EQ(box_.property("selStart").toInt(), 9);
    EXPECT_EQ(box_.property("selLength").toInt(), 4);
    EXPECT_EQ(box_.property("text").toString(), box_.text());
    // setProperty returns false because the text property has no setter. Content goes in only
    // through loadRichText or setPlainContent.
    EXPECT_FALSE(box_.setProperty("text", QStringLiteral("00 ")));
}

struct ProgramCall {
    std::string name;
    std::function<void(HexBox&)> call;
    Sel after;
};

// The handler stores the selection it sees at each signal. The list must hold exactly one entry,
// equal to the final selection, so an extra signal, a late one or one raised in a half-changed
// state all fail.
TEST_F(HexBoxTest, EveryProgramCallAnnouncesOnceBeforeItReturns) {
    LoadSixteenCells();
    const std::vector<std::uint8_t> rtf = testrtf::RecordRtf(Counting(4), Counting(4));
    // Each call starts from start 6, length 5, in 48 characters. A length of 99 is therefore cut
    // to 42, and a start of 60 lands on 48 with nothing left to select.
    const ProgramCall calls[] = {
        {"setSelStart elsewhere", [](HexBox& b) { b.setSelStart(9); }, {9, 0}},
        {"setSelStart at the start", [](HexBox& b) { b.setSelStart(6); }, {6, 0}},
        {"setSelStart beyond the end", [](HexBox& b) { b.setSelStart(99); }, {48, 0}},
        {"setSelLength unchanged", [](HexBox& b) { b.setSelLength(5); }, {6, 5}},
        {"setSelLength shorter", [](HexBox& b) { b.setSelLength(2); }, {6, 2}},
        {"setSelLength beyond the end", [](HexBox& b) { b.setSelLength(99); }, {6, 42}},
        {"selStart property", [](HexBox& b) { b.setProperty("selStart", 3); }, {3, 0}},
        {"setSelection", [](HexBox& b) { b.setSelection(9, 4); }, {9, 4}},
        {"setSelection unchanged", [](HexBox& b) { b.setSelection(6, 5); }, {6, 5}},
        {"setSelection clamped", [](HexBox& b) { b.setSelection(-3, 99); }, {0, 48}},
        {"setSelection beyond the end", [](HexBox& b) { b.setSelection(60, 2); }, {48, 0}},
        {"setPlainContent", [](HexBox& b) { b.setPlainContent(QStringLiteral("AB CD")); }, {0, 0}},
        {"loadRichText", [&rtf](HexBox& b) { b.loadRichText(rtf); }, {0, 0}},
    };
    for (const ProgramCall& c : calls) {
        SCOPED_TRACE(c.name);
        LoadSixteenCells();
        box_.setSelStart(6);
        box_.setSelLength(5);
        std::vector<Sel> seen;
        // Connected after the setup calls, so their own signals are not recorded.
        const auto connection = QObject::connect(&box_, &HexBox::selectionChange, &box_,
                                                 [&] { seen.push_back(SelectionOf(box_)); });
        c.call(box_);
        // The lambda refers to seen, which ends with this round, while the box lives on.
        QObject::disconnect(connection);
        EXPECT_EQ(seen, std::vector<Sel>{c.after});
    }
}

// Refilling a box whose caret already stands at 0 leaves its selection where it was, so nothing
// is announced: refilling the view must not tell the inspector that this box was inspected.
TEST_F(HexBoxTest, NewContentIsAnnouncedOnlyWhenItMovesTheSelection) {
    const std::vector<std::uint8_t> rtf = testrtf::RecordRtf(Counting(4), Counting(4));
    LoadSixteenCells();
    // This setter announces even at 0, so it has to come before the spy is made.
    box_.setSelStart(0);
    QSignalSpy spy(&box_, &HexBox::selectionChange);
    box_.setPlainContent(QStringLiteral("AB CD"));
    box_.loadRichText(rtf);
    EXPECT_EQ(spy.count(), 0);
    box_.setSelStart(3);
    // The two signals are one from setSelStart and one from this refill, which sends the caret
    // back to 0.
    box_.setPlainContent(QStringLiteral("AB CD"));
    EXPECT_EQ(spy.count(), 2) << "the caret moved from 3 to 0";
    EXPECT_EQ(SelectionOf(box_), (Sel{0, 0}));
}

// Unlike a click or a key, a program setter is announced even when start and length stay the same,
// so the three calls give three signals.
TEST_F(HexBoxTest, UnchangedSelectionIsAnnouncedWhenTheProgramSetsIt) {
    LoadSixteenCells();
    box_.setSelStart(12);
    QSignalSpy spy(&box_, &HexBox::selectionChange);
    box_.setSelStart(12);
    box_.setSelLength(0);
    box_.setSelStart(12);
    EXPECT_EQ(spy.count(), 3);
}

// The selection is given as anchor and caret, so an anchor above the position describes one made
// leftwards.
struct KeyCase {
    std::string name;
    int anchor;
    int position;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Sel after;
};

TEST_F(HexBoxTest, KeysMoveTheSelectionAndAnnounceEachChangeOnce) {
    // Without Shift an arrow moves a caret by three characters, whatever its place in the cell, or
    // drops a selection at the end it points to. With Shift it changes the length by three while
    // the lower end stays fixed: anchor 11 with caret 6 and Shift+Right becomes start 6, length 8.
    const KeyCase cases[] = {
        {"Right steps a cell", 6, 6, Qt::Key_Right, {}, {9, 0}},
        {"Left steps a cell", 6, 6, Qt::Key_Left, {}, {3, 0}},
        {"keypad Right steps a cell", 6, 6, Qt::Key_Right, Qt::KeypadModifier, {9, 0}},
        {"Right off a cell start", 7, 7, Qt::Key_Right, {}, {10, 0}},
        {"Left stops at the start", 1, 1, Qt::Key_Left, {}, {0, 0}},
        {"Left at the start", 0, 0, Qt::Key_Left, {}, {0, 0}},
        {"Right stops at the end", 47, 47, Qt::Key_Right, {}, {48, 0}},
        {"Right at the end", 48, 48, Qt::Key_Right, {}, {48, 0}},
        {"Right leaves a selection at its end", 6, 11, Qt::Key_Right, {}, {11, 0}},
        {"Left leaves a selection at its start", 6, 11, Qt::Key_Left, {}, {6, 0}},
        {"Shift+Right extends", 6, 6, Qt::Key_Right, Qt::ShiftModifier, {6, 3}},
        {"Shift+Right extends a selection", 6, 11, Qt::Key_Right, Qt::ShiftModifier, {6, 8}},
        {"Shift+Right keeps a leftward selection's start",
         11,
         6,
         Qt::Key_Right,
         Qt::ShiftModifier,
         {6, 8}},
        {"Shift+Right stops at the end", 6, 47, Qt::Key_Right, Qt::ShiftModifier, {6, 42}},
        {"Shift+Left shrinks", 6, 11, Qt::Key_Left, Qt::ShiftModifier, {6, 2}},
        {"Shift+Left stops at the start", 6, 8, Qt::Key_Left, Qt::ShiftModifier, {6, 0}},
        {"Shift+Left on a caret", 6, 6, Qt::Key_Left, Qt::ShiftModifier, {6, 0}},
        {"Home", 9, 9, Qt::Key_Home, {}, {0, 0}},
        {"End", 9, 9, Qt::Key_End, {}, {48, 0}},
        {"Shift+End", 9, 9, Qt::Key_End, Qt::ShiftModifier, {9, 39}},
        {"Ctrl+A", 9, 9, Qt::Key_A, Qt::ControlModifier, {0, 48}},
        {"Ctrl+C", 6, 11, Qt::Key_C, Qt::ControlModifier, {6, 5}},
    };
    LoadSixteenCells();
    box_.setFocus();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor cursor(box_.document());
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.position, QTextCursor::KeepAnchor);
        // The starting selection is set before the spy exists, so only the key's own signals are
        // counted.
        box_.setTextCursor(cursor);
        QSignalSpy spy(&box_, &HexBox::selectionChange);
        Key(c.key, c.modifiers);
        EXPECT_EQ(SelectionOf(box_), c.after);
        // Anchor and caret are compared, not start and length, so a key that stops at either end
        // of the text must stay silent.
        const bool moved =
            box_.textCursor().anchor() != c.anchor || box_.textCursor().position() != c.position;
        EXPECT_EQ(spy.count(), moved ? 1 : 0);
    }
}

TEST_F(HexBoxTest, CtrlCCopiesTheSelectedCells) {
    LoadSixteenCells();
    box_.setSelStart(3);
    box_.setSelLength(5);
    // Cleared first, so that text left from an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), box_.text().mid(3, 5));
}

TEST_F(HexBoxTest, ArrowKeysStepWholeCellsUnderCellSnapping) {
    LoadSixteenCells();
    const CellSnapper snapper(box_);
    box_.setSelStart(6);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Left, {}},
    };
    // From start 6, Shift+Right gives length 3, which snaps to 2, and then 2 + 3 = 5, which stays.
    // Shift+Left takes 5 back to 2, and 2 - 3 stops at 0.
    const Sel expected[] = {{6, 2}, {6, 5}, {6, 2}, {6, 0}, {9, 0}, {6, 0}, {3, 0}};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        Key(keys[i].first, keys[i].second);
        EXPECT_EQ(SelectionOf(box_), expected[i]);
    }
    // Leaving a snapped selection rightwards lands on the cell after it.
    box_.setSelStart(6);
    box_.setSelLength(5);
    // The caret first lands at the selection's end, 11, the blank after cell 3, and snapping
    // rounds that up to 12.
    Key(Qt::Key_Right);
    EXPECT_EQ(SelectionOf(box_), (Sel{12, 0}));
}

TEST_F(HexBoxTest, SelectAllFromTheContextMenuIsAnnouncedOnce) {
    LoadSixteenCells();
    QSignalSpy spy(&box_, &HexBox::selectionChange);
    // This is not one of the box's own setters, yet it has to be announced in the same way.
    box_.selectAll();  // what the context menu's Select All calls
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(SelectionOf(box_), (Sel{0, 48}));
}

// Uses a window of its own, because Tab needs neighbours to move to. The two line edits stand
// before and after the box in the focus order.
TEST(HexBoxFocus, TakingTheFocusRaisesEnteredAndTabMovesOn) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* box = new HexBox(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    layout->addWidget(after);
    box->setPlainContent(QStringLiteral("00 11 22 "));
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    // Focus events arrive only in the active window, so the test cannot go on before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts elsewhere, so giving it to the box is a real change that raises entered.
    before->setFocus();

    QSignalSpy entered(box, &HexBox::entered);
    box->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(box->hasFocus());

    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("00 11 22 "));
    // Coming back with Shift+Tab counts as entering too, which makes the second signal.
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(HexBoxTest, DocumentsCutShortShowWhatWasRead) {
    const std::vector<std::uint8_t> record = Counting(12);
    const std::vector<std::uint8_t> rtf = testrtf::RecordRtf(record, EveryOtherChanged(record));
    const QString full = QString::fromStdString(testrtf::CellText(record));
    QSignalSpy spy(&box_, &HexBox::selectionChange);
    // Tries each prefix of the document, from no bytes at all to the whole of it, so the cut falls
    // inside control words, groups and cells alike.
    for (std::size_t length = 0; length <= rtf.size(); ++length) {
        SCOPED_TRACE(length);
        box_.loadRichText(std::span(rtf).first(length));
        // A cut document may show fewer characters but no wrong ones.
        EXPECT_TRUE(full.startsWith(box_.text()));
        for (int pos = 0; pos < TextLength(); ++pos) {
            // EveryOtherChanged alters the odd bytes, so character 4, in cell 1, is red and
            // character 6, in cell 2, is black, even if its cell is incomplete.
            EXPECT_EQ(box_.colourAt(pos), pos / 3 % 2 == 1 ? kRed : kBlack) << pos;
        }
    }
    EXPECT_EQ(box_.text(), full);
    EXPECT_EQ(spy.count(), 0) << "every load leaves the caret at 0, where it already stood";
}

TEST_F(HexBoxTest, ArbitraryBytesLoadAsSomeText) {
    // Characters that RTF gives a meaning, or that occur in its control words and hex digits, make
    // it likely that the random bytes get past the first step of parsing.
    constexpr std::string_view kAlphabet = "{}\\\\'*;09afAFcfparplain- \r\n";
    std::minstd_rand random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes(random() % 200);
        for (std::uint8_t& byte : bytes) {
            // About one byte in six is drawn from all 256 values, and the rest come from the
            // alphabet. A length of 0 can occur as well.
            byte = random() % 6 == 0
                       ? static_cast<std::uint8_t>(random())
                       : static_cast<std::uint8_t>(kAlphabet[random() % kAlphabet.size()]);
        }
        box_.setSelStart(0);
        box_.loadRichText(bytes);
        ASSERT_EQ(SelectionOf(box_), (Sel{0, 0})) << round;
        for (int pos = 0; pos < TextLength(); ++pos) {
            // Whatever text comes out, each character must have a colour, and the caret must stand
            // at 0.
            ASSERT_TRUE(box_.colourAt(pos).isValid()) << round << " at " << pos;
        }
    }
}

}  // namespace
}  // namespace tessary
