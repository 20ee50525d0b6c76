#include "qt/widgets/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <string_view>

#include "inspect/spin_value.h"

namespace tessary {

namespace {

// The box has always read its text with QString::toInt, which skips ASCII blanks at either end.
// Nothing typed holds one (validate), but the program may set such a text.
std::string_view WithoutBlanksAround(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// The box's text editor, which marks what is typed into it as keyboard input of the box: keys
// reach it through the box, and also directly when it holds the focus itself.
class SpinEdit::Editor : public QLineEdit {
  public:
    Editor(bool& keyboardInput, QWidget* parent)
        : QLineEdit(parent), keyboardInput_(keyboardInput) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QScopedValueRollback typing(keyboardInput_, true);
        QLineEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QScopedValueRollback typing(keyboardInput_, true);
        QLineEdit::inputMethodEvent(event);
    }

  private:
    bool& keyboardInput_;
};

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setLineEdit(new Editor(keyboardInput_, this));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
}

int SpinEdit::value() const {
    return SpinValue(WithoutBlanksAround(lineEdit()->text().toStdString()), minValue_);
}

int SpinEdit::checkValue(long long value) const {
    return ClampSpinValue(value, minValue_, maxValue_);
}

void SpinEdit::setValue(int value) {
    const QString text = QString::number(checkValue(value));
    if (text != lineEdit()->text()) {
        lineEdit()->setText(text);
    }
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    static const QRegularExpression kSignedDigits(QStringLiteral("^[+-]?[0-9]{0,10}$"));
    if (!kSignedDigits.match(input).hasMatch()) {
        return QValidator::Invalid;
    }
    return SpinNumber(input.toStdString()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::stepBy(int steps) {
    setValue(checkValue(static_cast<long long>(value()) + steps));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    lineEdit()->deselect();
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback typing(keyboardInput_, true);
    const bool up = event->key() == Qt::Key_Up;
    if (event->isAutoRepeat() && (up || event->key() == Qt::Key_Down) && !isReadOnly()) {
        // One step for each press a held arrow key repeats: QAbstractSpinBox would add steps of
        // its own on a timer, and the record shown would run ahead of the presses.
        stepBy(up ? 1 : -1);
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    const QScopedValueRollback turning(keyboardInput_, true);
    QAbstractSpinBox::wheelEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    const int current = value();
    if (checkValue(current) != current) {
        setValue(current);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace tessary
