/*
 * Builds a panel's map window and stands between its widgets and their controller. Input goes from
 * the view and the toggle to the MapViewController; answers come back through the MapViewPort
 * overrides, which repaint the view, set the status text, set the toggle or beep. The overrides
 * use the controls, so those are created before the controller.
 */
#include "qt/app/map_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controller/map_view_controller.h"
#include "layout/designed_places.h"
#include "qt/views/map_view.h"
#include "qt/widgets/status_line.h"

namespace tessary {

MapWindow::MapWindow(int panel, PanelController& own, PanelController& other,
                     ChangeListController& changes, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("MapWindow%1").arg(panel));
    setWindowTitle(QStringLiteral("Map of panel %1").arg(panel));
    // Closing deletes the window, so a holder needs a pointer that notices, as MainWindow's
    // QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);

    changesButton_ = new QPushButton(QStringLiteral("Changes"), this);
    changesButton_->setObjectName(QStringLiteral("ChangesButton%1").arg(panel));
    changesButton_->setCheckable(true);
    // A click on the toggle leaves the focus, and so the keys, with the map.
    changesButton_->setFocusPolicy(Qt::NoFocus);
    changesButton_->setToolTip(
        QStringLiteral("What changed from panel 1's map (A) to panel 2's (B); N and Shift+N step "
                       "both panels through the changed records"));
    view_ = new MapView(panel, this);
    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("MapStatus%1").arg(panel));

    auto* bar = new QHBoxLayout;
    bar->addWidget(changesButton_);
    bar->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addLayout(bar);
    column->addWidget(view_, 1);
    column->addWidget(status_);

    // The port is a private base, so the conversion has to happen here; inside make_unique it
    // would be inaccessible.
    MapViewPort& port = *this;
    controller_ = std::make_unique<MapViewController>(port, own, other, panel, changes);
    view_->setController(controller_.get());
    connect(changesButton_, &QPushButton::toggled, this,
            [this](bool shown) { controller_->ShowChanges(shown); });
    resize(designed::kMapClientWidth, designed::kMapClientHeight);
    setMinimumSize(designed::kMapMinimumClientWidth, designed::kMapMinimumClientHeight);
    view_->setFocus();
}

// As a member, controller_ is destroyed before QWidget's destructor deletes the child view, so the
// view outlives it.
MapWindow::~MapWindow() {
    // The view's last events must not reach a controller that is gone.
    view_->setController(nullptr);
}

void MapWindow::Repaint() {
    view_->update();
}

void MapWindow::SetStatusText(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    status_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void MapWindow::Beep() {
    QApplication::beep();
}

void MapWindow::SetChangesToggle(bool available, bool shown) {
    // Set by the controller: the toggle's own signal would ask it again.
    const QSignalBlocker quiet(changesButton_);
    changesButton_->setEnabled(available);
    changesButton_->setChecked(shown);
}

}  // namespace tessary
