/*
 * Configures a read-only log that wraps at the widget's width.
 */
#include "qt/widgets/log_box.h"

namespace tessary {

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QStringList LogBox::lines() const {
    // An empty log gives one empty string, not an empty list.
    return toPlainText().split(QLatin1Char('\n'));
}

void LogBox::replaceText(const QString& text) {
    setPlainText(text);
}

void LogBox::addLine(const QString& line) {
    appendPlainText(line);
}

}  // namespace tessary
