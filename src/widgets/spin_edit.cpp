/*
 * An integer spin box that keeps its number only as the text of its line edit: value() parses that
 * text, setValue() replaces it, and every change of it goes to changed. The limits are applied
 * when a value is set, stepped or left by the focus, so text being typed may lie outside them for
 * a while.
 */
#include "widgets/spin_edit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <climits>

namespace tessary {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
}

int SpinEdit::value() const {
    bool ok = false;
    const int number = lineEdit()->text().toInt(&ok);
    // Text that is no int, such as an empty box, a lone "-" or 9999999999, reads as the minimum.
    return ok ? number : minValue_;
}

int SpinEdit::checkValue(long long value) const {
    // Equal limits mean no range, and only the bounds of int apply.
    if (maxValue_ != minValue_) {
        if (value < minValue_) {
            return minValue_;
        }
        if (value > maxValue_) {
            return maxValue_;
        }
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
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
    bool ok = false;
    input.toInt(&ok);
    // Ten digits can exceed an int: 9999999999 passes the pattern but is only Intermediate.
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::stepBy(int steps) {
    // The sum is made in long long, so a step up from 2147483647 is clamped and does not overflow.
    setValue(checkValue(static_cast<long long>(value()) + steps));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    // Comes after the base handler, which may select the text.
    lineEdit()->deselect();
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    const int current = value();
    if (checkValue(current) != current) {
        setValue(current);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace tessary
