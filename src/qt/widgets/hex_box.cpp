#include "qt/widgets/hex_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "inspect/hex_text.h"
#include "qt/widgets/fonts.h"
#include "qt/widgets/rtf/rtf_reader.h"

namespace tessary {
namespace {

// "00 " : two hex digits and a blank.

[[nodiscard]] QTextCharFormat FormatIn(QColor colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

// The format of each colour of a document, built once: a record's runs take turns among a
// couple of colours, and building a format costs more than finding it again.
class ColourFormats {
  public:
    [[nodiscard]] const QTextCharFormat& of(const rtf::Colour& colour) {
        for (const auto& [known, format] : formats_) {
            if (known == colour) {
                return format;
            }
        }
        return formats_
            .emplace_back(colour, FormatIn(QColor(colour.red, colour.green, colour.blue)))
            .second;
    }

  private:
    std::vector<std::pair<rtf::Colour, QTextCharFormat>> formats_;
};

// The hex view writes ASCII only; Latin-1 maps any other byte to one character too, so that
// character positions stay byte positions of the document's text.
[[nodiscard]] QString FromDocumentBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A line break starts a block of its own, and "\r\n" becomes one character of the document.
[[nodiscard]] bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Each run inserted in its colour, line breaks and all.
void InsertRunByRun(QTextCursor& cursor, const std::vector<rtf::TextRun>& runs,
                    const std::vector<std::string_view>& texts, ColourFormats& formats) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!texts[i].empty()) {
            cursor.insertText(FromDocumentBytes(texts[i]), formats.of(runs[i].colour));
        }
    }
}

// A record's cells are one line: the whole text inserted at once in the first run's colour,
// then each run of another colour coloured over. The document splits a piece of text far more
// cheaply than it inserts one.
void InsertLineThenColour(QTextCursor& cursor, const std::vector<rtf::TextRun>& runs,
                          const std::vector<std::string_view>& texts, ColourFormats& formats) {
    std::string line;
    for (const std::string_view text : texts) {
        line.append(text);
    }
    if (line.empty()) {
        return;
    }
    const rtf::Colour first = runs.front().colour;
    const int start = cursor.position();
    cursor.insertText(FromDocumentBytes(line), formats.of(first));
    int runStart = start;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int runEnd = runStart + static_cast<int>(texts[i].size());
        if (runEnd > runStart && !(runs[i].colour == first)) {
            cursor.setPosition(runStart);
            cursor.setPosition(runEnd, QTextCursor::KeepAnchor);
            cursor.setCharFormat(formats.of(runs[i].colour));
        }
        runStart = runEnd;
    }
}

}  // namespace

HexBox::HexBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Content is replaced thousands of times while the user steps through records; an undo
    // history would only grow.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setFont(FixedFont());
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);  // a cell is never split over two lines
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::ArrowCursor);

    // Selection changes that reach the control some other way (its context menu's Select All,
    // the program calling QTextEdit directly) are announced too, once each.
    const auto passOn = [this] {
        if (!ownChange_) {
            announceIfMoved();
        }
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, passOn);
    connect(this, &QTextEdit::selectionChanged, this, passOn);
}

HexBox::~HexBox() {
    // QWidget's destructor deletes the text control while its connections still stand; what it
    // signals then must not reach a box that is already half gone.
    disconnect(this, &QTextEdit::cursorPositionChanged, this, nullptr);
    disconnect(this, &QTextEdit::selectionChanged, this, nullptr);
}

void HexBox::setPlainContent(const QString& text) {
    replaceContent([&text](QTextCursor& cursor) { cursor.insertText(text, FormatIn(Qt::black)); });
}

void HexBox::loadRichText(std::span<const std::uint8_t> rtf) {
    const rtf::Document document = rtf::ReadRtf(rtf);
    // Each run's text, the document's closing \par left out: it would show as an empty line
    // below the cells.
    std::vector<std::string_view> texts;
    texts.reserve(document.runs.size());
    for (const rtf::TextRun& run : document.runs) {
        texts.emplace_back(run.text);
    }
    if (!texts.empty() && texts.back().ends_with('\n')) {
        texts.back().remove_suffix(1);
    }
    replaceContent([&document, &texts](QTextCursor& cursor) {
        ColourFormats formats;
        if (std::ranges::any_of(texts, HasLineBreak)) {
            InsertRunByRun(cursor, document.runs, texts, formats);
        } else {
            InsertLineThenColour(cursor, document.runs, texts, formats);
        }
    });
}

template <typename Fill>
void HexBox::replaceContent(Fill fill) {
    {
        const QScopedValueRollback quiet(ownChange_, true);
        // One edit block: the document is laid out once, after the last insert.
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        fill(cursor);
        // Keep the glyphs shaped when the block is laid out: placing the caret, scrolling to it
        // and painting would otherwise each shape every cell of the line anew.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            block.layout()->setCacheEnabled(true);
        }
        cursor.endEditBlock();
        select(0, 0);
    }
    // New content is announced only when it moved the selection: a box whose caret already
    // stood at 0 raises nothing, so refilling the view does not change which box the user
    // inspected last.
    announceIfMoved();
}

QString HexBox::text() const {
    return toPlainText();
}

QColor HexBox::colourAt(int charPos) const {
    if (charPos < 0 || charPos >= textLength()) {
        return {};
    }
    const QTextBlock block = document()->findBlock(charPos);
    QTextCharFormat format = block.charFormat();  // a paragraph end is in the block's format
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().contains(charPos)) {
            format = fragment.fragment().charFormat();
            break;
        }
    }
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : palette().color(QPalette::Text);
}

int HexBox::selStart() const {
    return textCursor().selectionStart();
}

int HexBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void HexBox::setSelStart(int pos) {
    select(pos, pos);
    announce();
}

void HexBox::setSelLength(int length) {
    const int start = selStart();
    // Setting the cursor scrolls it into view.
    select(start, start + std::clamp(length, 0, textLength() - start));
    announce();
}

void HexBox::setSelection(int pos, int length) {
    const int start = std::clamp(pos, 0, textLength());
    select(start, start + std::clamp(length, 0, textLength() - start));
    announce();
}

bool HexBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && cellToolTip_) {
        showCellToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

// The character drawn at a point of the viewport, or -1 where there is none.
int HexBox::charPosUnder(QPoint viewportPoint) const {
    const QPoint documentPoint =
        viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
}

void HexBox::showCellToolTip(const QHelpEvent& event) {
    const int charPos = charPosUnder(event.pos());
    const int byteOffset = ByteAtCharacter(charPos, textLength());
    const QString text = byteOffset >= 0 ? cellToolTip_(byteOffset) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QTextCursor cell(document());
    cell.setPosition(charPos - charPos % kCellWidth);
    const QRect caret = cursorRect(cell);
    const QRect area(caret.topLeft(),
                     QSize(fontMetrics().horizontalAdvance(QStringLiteral("00")), caret.height()));
    QToolTip::showText(event.globalPos(), text, viewport(), area);
}

void HexBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit entered();
}

void HexBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool horizontal = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (horizontal && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        // Whole cells: a handler that snaps the selection to cells would undo a one-character
        // step at once, and the caret could never leave its cell.
        moveByCell(event->key() == Qt::Key_Right, modifiers == Qt::ShiftModifier);
        event->accept();
    } else {
        const QScopedValueRollback quiet(ownChange_, true);
        QTextEdit::keyPressEvent(event);
    }
    announceIfMoved();
}

void HexBox::moveByCell(bool forward, bool extend) {
    const TextSelection next = StepByCell(currentSelection(), forward, extend, textLength());
    select(next.Anchor, next.Caret);
}

// The box follows the mouse itself rather than through QTextEdit, which keeps its anchor
// wherever the program last put the selection: each event selects from the point where the
// button went down.
void HexBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    const int pressed = positionAt(event->position());
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    dragAnchor_ = extend ? selStart() : pressed;
    lastDragPosition_ = pressed;
    select(*dragAnchor_, pressed);
    event->accept();
    announceIfMoved();
}

void HexBox::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag started here moves the selection; hovering has nothing to show (no links).
    event->accept();
    if (dragAnchor_ && event->buttons().testFlag(Qt::LeftButton)) {
        dragTo(positionAt(event->position()));
    }
}

void HexBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragAnchor_) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    dragTo(positionAt(event->position()));
    dragAnchor_.reset();
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection()) {
        clipboard->setText(textCursor().selectedText(), QClipboard::Selection);
    }
}

void HexBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click places the caret like the first rather than selecting a word: cells are
    // what the program selects.
    if (event->button() == Qt::LeftButton) {
        mousePressEvent(event);
    } else {
        QTextEdit::mouseDoubleClickEvent(event);
    }
}

void HexBox::dragTo(int position) {
    // A move within the same character is no change, and re-selecting would undo whatever the
    // program made of the selection since.
    if (!dragAnchor_ || position == lastDragPosition_) {
        return;
    }
    lastDragPosition_ = position;
    select(*dragAnchor_, position);
    announceIfMoved();
}

int HexBox::textLength() const {
    return document()->characterCount() - 1;
}

int HexBox::positionAt(QPointF point) const {
    return cursorForPosition(point.toPoint()).position();
}

TextSelection HexBox::currentSelection() const {
    const QTextCursor cursor = textCursor();
    return {.Anchor = cursor.anchor(), .Caret = cursor.position()};
}

void HexBox::select(int anchor, int position) {
    const int end = textLength();
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(anchor, 0, end));
    cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    const QScopedValueRollback quiet(ownChange_, true);
    setTextCursor(cursor);
}

void HexBox::announce() {
    announced_ = currentSelection();
    emit selectionChange();
}

void HexBox::announceIfMoved() {
    if (currentSelection() != announced_) {
        announce();
    }
}

}  // namespace tessary
