#pragma once

#include <QAbstractSpinBox>

namespace tessary {

// A number box with up and down buttons whose text may hold any integer while the user types
// or pastes. Its value is read from the text, never clamped on reading, and a write clamped, as
// inspect/spin_value.h says for every front-end. changed() is raised synchronously on every change
// of the text, by the user or the program, and never by a write that leaves the text as it is;
// while it is handled, changeFromKeyboard() tells whether the user made it with the keyboard
// or the wheel over the box, the ways of input that expect the focus to stay here.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)

  public:
    explicit SpinEdit(QWidget* parent = nullptr);

    [[nodiscard]] int minValue() const { return minValue_; }
    [[nodiscard]] int maxValue() const { return maxValue_; }
    [[nodiscard]] int value() const;

    void setMinValue(int value) { minValue_ = value; }
    void setMaxValue(int value) { maxValue_ = value; }
    void setValue(int value);

    [[nodiscard]] bool changeFromKeyboard() const { return keyboardInput_; }

    // The value a write of value would give.
    [[nodiscard]] int checkValue(long long value) const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& /*input*/) const override {}
    void stepBy(int steps) override;

  signals:
    void changed();

  protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    class Editor;

    // True while a key press or a wheel turn over the box (or a key typed into its editor) is
    // being handled.
    bool keyboardInput_ = false;
    int minValue_ = 0;
    int maxValue_ = 0;
};

}  // namespace tessary
