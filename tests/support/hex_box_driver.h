#pragma once

#include <QTest>
#include <QTextCursor>

#include "qt/widgets/hex_box.h"

namespace testmap {

// The point of a hex box's viewport where the caret stands before character charPos.
inline QPoint CharacterPoint(tessary::HexBox* box, int charPos) {
    QTextCursor cursor(box->document());
    cursor.setPosition(charPos);
    const QRect caret = box->cursorRect(cursor);
    return {caret.left() + 1, caret.center().y()};
}

// Drags the mouse over a hex box from before character from to before character to.
inline void DragSelect(tessary::HexBox* box, int from, int to) {
    QWidget* viewport = box->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, CharacterPoint(box, from));
    const int step = from <= to ? 1 : -1;
    for (int pos = from + step; pos != to + step; pos += step) {
        QMouseEvent move(QEvent::MouseMove, CharacterPoint(box, pos),
                         viewport->mapToGlobal(CharacterPoint(box, pos)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, CharacterPoint(box, to));
}

inline void ClickAt(tessary::HexBox* box, int charPos) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, CharacterPoint(box, charPos));
}

// Each cell of the box's text, as the colour its first digit is drawn in: true where red.
inline std::vector<bool> RedCells(tessary::HexBox* box) {
    std::vector<bool> red;
    for (int pos = 0; pos + 1 < box->text().size(); pos += 3) {
        red.push_back(box->colourAt(pos) == QColor(255, 0, 0));
    }
    return red;
}

}  // namespace testmap
