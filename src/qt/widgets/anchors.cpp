/*
 * Computes the places of a resized parent's children from their designed rectangles, not their
 * current ones, so repeated resizes add up no drift. AnchorLayout keeps plain pointers, so its
 * controls must still exist whenever apply() runs.
 */
#include "qt/widgets/anchors.h"

namespace tessary {

QRect AnchoredGeometry(const QRect& designedPlace, const QSize& designedParent, const QSize& parent,
                       const Anchors& anchors) {
    return ToQRect(designed::Anchored(
        {{designedPlace.x(), designedPlace.y(), designedPlace.width(), designedPlace.height()},
         anchors},
        designedParent.width(), designedParent.height(), parent.width(), parent.height()));
}

void AnchorLayout::add(QWidget* control, const QRect& designed, const Anchors& anchors) {
    control->setGeometry(designed);
    entries_.push_back({control, designed, anchors});
}

void AnchorLayout::apply(const QSize& parent) const {
    for (const Entry& entry : entries_) {
        const QRect place =
            AnchoredGeometry(entry.designed, designedParent_, parent, entry.anchors);
        // Only the position is set here, so a control that sizes itself, such as a label fitted to
        // its caption, keeps its size.
        if (entry.anchors.keepsOwnSize) {
            entry.control->move(place.topLeft());
        } else {
            entry.control->setGeometry(place);
        }
    }
}

}  // namespace tessary
