#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "inspect/text_selection.h"

class QHelpEvent;

namespace tessary {

// A read-only box showing a record's bytes as hex cells ("00 1F A0 "), each cell in its own
// colour. The program reads and steers the selection in characters of the box's text. Every
// move of the selection, by the user or by the program, is announced through selectionChange
// before the call that made it returns (setSelStart and setSelLength announce even when the
// selection stays), and handlers may move the selection again from there.
class HexBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(int selStart READ selStart WRITE setSelStart NOTIFY selectionChange)
    Q_PROPERTY(int selLength READ selLength WRITE setSelLength NOTIFY selectionChange)

  public:
    explicit HexBox(QWidget* parent = nullptr);
    ~HexBox() override;

    // Both replace the whole content and leave a caret at 0; the selection event is raised when
    // that moved the selection.
    void setPlainContent(const QString& text);
    void loadRichText(std::span<const std::uint8_t> rtf);

    [[nodiscard]] QString text() const;
    // The colour the character at charPos is drawn in; invalid outside the text.
    [[nodiscard]] QColor colourAt(int charPos) const;

    // The lower end of the selection and its length, whichever way it was made.
    [[nodiscard]] int selStart() const;
    [[nodiscard]] int selLength() const;
    // Collapses the selection to a caret at pos, clamped to the text.
    void setSelStart(int pos);
    // Keeps the start and moves the end to start + length, clamped to the text.
    void setSelLength(int length);
    // What setSelStart(pos) and then setSelLength(length) make, in one move announced once.
    void setSelection(int pos, int length);

    // What the tooltip of the cell of byte byteOffset says; an empty text shows none.
    using CellToolTip = std::function<QString(int byteOffset)>;
    void setCellToolTip(CellToolTip toolTip) { cellToolTip_ = std::move(toolTip); }

  signals:
    void selectionChange();
    void entered();

  protected:
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    [[nodiscard]] int textLength() const;
    [[nodiscard]] int positionAt(QPointF point) const;
    [[nodiscard]] TextSelection currentSelection() const;
    void select(int anchor, int position);
    void moveByCell(bool forward, bool extend);
    void dragTo(int position);
    [[nodiscard]] int charPosUnder(QPoint viewportPoint) const;
    void showCellToolTip(const QHelpEvent& event);
    void announce();
    void announceIfMoved();
    template <typename Fill>
    void replaceContent(Fill fill);

    // While set, the selection moves on the box's own behalf and Qt's signals about it are
    // not passed on; the box announces the outcome once itself.
    bool ownChange_ = false;
    TextSelection announced_;
    // Where the left button went down, while it is held.
    std::optional<int> dragAnchor_;
    int lastDragPosition_ = 0;
    CellToolTip cellToolTip_;
};

}  // namespace tessary
