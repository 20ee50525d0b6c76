/*
 * Places controls in a resized parent according to the edges they are anchored to. The layout
 * keeps each control's designed rectangle, and apply works from that instead of the control's
 * present place, so repeated resizes do not add up. Both axes go through the same rule separately.
 */
#include "widgets/anchors.h"

namespace tessary {

namespace {

// One axis: position and length of a control along it.
std::pair<int, int> AnchorAxis(int position, int length, int designedParent, int parent,
                               bool nearEdge, bool farEdge) {
    const int growth = parent - designedParent;
    if (nearEdge && farEdge) {
        return {position, length + growth};
    }
    // With a parent grown from 200 to 260, a control at 150 with length 40 moves to 210. Anchored
    // to both edges it stays at 150 and becomes 100 long.
    if (farEdge) {
        return {position + growth, length};
    }
    return {position, length};
}

}  // namespace

QRect AnchoredGeometry(const QRect& designed, const QSize& designedParent, const QSize& parent,
                       const Anchors& anchors) {
    const auto [x, width] = AnchorAxis(designed.x(), designed.width(), designedParent.width(),
                                       parent.width(), anchors.left, anchors.right);
    const auto [y, height] = AnchorAxis(designed.y(), designed.height(), designedParent.height(),
                                        parent.height(), anchors.top, anchors.bottom);
    return {x, y, width, height};
}

void AnchorLayout::add(QWidget* control, const QRect& designed, const Anchors& anchors) {
    control->setGeometry(designed);
    entries_.push_back({control, designed, anchors});
}

void AnchorLayout::apply(const QSize& parent) const {
    for (const Entry& entry : entries_) {
        const QRect place =
            AnchoredGeometry(entry.designed, designedParent_, parent, entry.anchors);
        // The computed size is dropped here, so the control keeps the size it has now.
        if (entry.anchors.keepsOwnSize) {
            entry.control->move(place.topLeft());
        } else {
            entry.control->setGeometry(place);
        }
    }
}

}  // namespace tessary
