#pragma once

#include <QGroupBox>
#include <QRadioButton>

#include <array>

namespace tessary {

// A kind button: checked by a click, never unchecked by one; the program may clear its check
// mark without anything being raised.
class KindButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag)

  public:
    KindButton(const QString& caption, int tag, QWidget* parent = nullptr);

    [[nodiscard]] int tag() const { return tag_; }

  protected:
    void nextCheckState() override { setChecked(true); }

  private:
    int tag_;
};

// The group of the three kind buttons, in kind order. It raises kindClicked when a button
// becomes checked by the user and clears the others.
class KindGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag)

  public:
    explicit KindGroup(QWidget* parent = nullptr);

    // Appends a button to the group's child list at its designed place.
    void addButton(KindButton* button, const QRect& designed);
    [[nodiscard]] KindButton* button(int index) const {
        return buttons_.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] int tag() const { return -1; }

  signals:
    void kindClicked(tessary::KindButton* button);

  private:
    std::array<KindButton*, 3> buttons_{};
    int count_ = 0;
};

}  // namespace tessary
