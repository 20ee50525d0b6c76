/*
 * Wires radio buttons into a group that keeps at most one checked: the toggled handler unchecks
 * the others, then raises kindClicked.
 */
#include "qt/widgets/kind_group.h"

#include "qt/widgets/classic_style.h"

namespace tessary {

KindButton::KindButton(const QString& caption, int tag, QWidget* parent)
    : QRadioButton(caption, parent), tag_(tag) {
    setStyle(SharedClassicStyle());
    // Exclusivity is kept by the group, so that the program can clear every check mark.
    setAutoExclusive(false);
}

KindGroup::KindGroup(QWidget* parent) : QGroupBox(parent) {
    setStyle(SharedClassicStyle());
}

void KindGroup::addButton(KindButton* button, const QRect& designed) {
    button->setParent(this);
    button->setGeometry(designed);
    // The array has three slots; at() throws for a fourth button instead of writing past the end.
    buttons_.at(static_cast<std::size_t>(count_++)) = button;
    connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
        if (!checked) {
            return;
        }
        // Each sibling unchecked here emits toggled(false), which the early return absorbs.
        for (KindButton* other : buttons_) {
            if (other != nullptr && other != button) {
                other->setChecked(false);
            }
        }
        emit kindClicked(button);
    });
}

}  // namespace tessary
