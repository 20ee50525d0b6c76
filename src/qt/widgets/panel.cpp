/*
 * Places a panel's children and paints its frame. Anchored children go through the layout, while
 * the docked one is positioned by placeDocked alone; both are redone on each resize.
 */
#include "qt/widgets/panel.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QResizeEvent>

namespace tessary {

Panel::Panel(int tag, QSize designedSize, QWidget* parent)
    : QFrame(parent), tag_(tag), layout_(designedSize) {
    setMinimumWidth(kMinimumWidth);
    resize(designedSize);
}

void Panel::addChild(QWidget* control, const QRect& designed, const Anchors& anchors) {
    control->setParent(this);
    layout_.add(control, designed, anchors);
    children_.push_back(control);
}

void Panel::addDockedChild(QWidget* control, int height) {
    control->setParent(this);
    docked_ = control;
    dockedHeight_ = height;
    children_.push_back(control);
    placeDocked();
}

void Panel::placeDocked() {
    if (docked_ != nullptr) {
        // With a bevel of 2, a panel of 200 by 100 and a docked height of 20, this gives x 2, y 78
        // and width 196.
        docked_->setGeometry(kBevel, height() - kBevel - dockedHeight_, width() - 2 * kBevel,
                             dockedHeight_);
    }
}

void Panel::resizeEvent(QResizeEvent* event) {
    layout_.apply(event->size());
    placeDocked();
    QFrame::resizeEvent(event);
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, 1);
    // Inset by one pixel so that the raised line does not cover the sunken one.
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1);
}

}  // namespace tessary
