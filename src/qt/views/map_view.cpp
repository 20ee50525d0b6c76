/*
 * Connects Qt's events to the MapViewController: positions, wheel steps and command keys go in,
 * and painting reads the scene and transform back from it. The handlers tolerate a null
 * controller, which the view has until setController and again while its MapWindow is destroyed.
 */
#include "qt/views/map_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controller/map_view_controller.h"
#include "qt/views/command_keys.h"
#include "qt/views/scene_painter.h"

namespace tessary {

namespace {

ViewPoint ViewPointOf(QPointF point) {
    return {point.x(), point.y()};
}

}  // namespace

MapView::MapView(int panel, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MapView%1").arg(panel));
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which works because PaintScene first fills the whole
    // viewport.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::paintEvent(QPaintEvent* /*event*/) {
    if (controller_ == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintScene(painter, controller_->Shown(), controller_->Transform());
    PaintLegend(painter, controller_->Shown());
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (controller_ != nullptr) {
        controller_->Resize(width(), height());
    }
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (controller_ != nullptr && event->button() == Qt::LeftButton) {
        controller_->Press(ViewPointOf(event->position()));
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (controller_ != nullptr) {
        // A move has no button of its own, so the held buttons are asked instead of button().
        controller_->MoveTo(ViewPointOf(event->position()),
                            (event->buttons() & Qt::LeftButton) != 0);
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (controller_ != nullptr && event->button() == Qt::LeftButton) {
        controller_->Release(ViewPointOf(event->position()));
    }
}

// A delta of 240 is passed on as 2.0 and one of 30 as 0.25; dividing by an integer would turn the
// latter into 0.
void MapView::wheelEvent(QWheelEvent* event) {
    if (controller_ == nullptr) {
        return;
    }
    // One notch of a mouse wheel is 120; a touchpad sends parts of one.
    controller_->Wheel(ViewPointOf(event->position()), event->angleDelta().y() / 120.0);
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const std::optional<CommandKey> key = CommandKeyOf(event->key());
    if (controller_ != nullptr && key &&
        controller_->PressKey(*key, (event->modifiers() & Qt::ShiftModifier) != 0)) {
        return;
    }
    // A key the controller did not use goes on to QWidget, which lets the parent have it.
    QWidget::keyPressEvent(event);
}

}  // namespace tessary
