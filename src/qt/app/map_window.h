#pragma once

#include <QWidget>

#include <memory>

#include "controller/map_view_port.h"

class QPushButton;

namespace tessary {

class ChangeListController;
class MapView;
class MapViewController;
class PanelController;
class StatusLine;

// A panel's map window: the "Changes" toggle, the map and a status line naming what is under
// the pointer. It shows and forwards; the behaviour is its MapViewController's.
class MapWindow : public QWidget, private MapViewPort {
    Q_OBJECT

  public:
    // panel: 1 or 2, the number of own; both controllers must outlive the window.
    // changes: the change list N steps through; it too must outlive the window.
    MapWindow(int panel, PanelController& own, PanelController& other,
              ChangeListController& changes, QWidget* parent = nullptr);
    ~MapWindow() override;

    [[nodiscard]] MapView* view() const { return view_; }
    [[nodiscard]] QPushButton* changesButton() const { return changesButton_; }
    [[nodiscard]] MapViewController& controller() const { return *controller_; }

  private:
    void Repaint() override;
    void SetStatusText(std::string_view text) override;
    void SetChangesToggle(bool available, bool shown) override;
    void Beep() override;

    QPushButton* changesButton_ = nullptr;
    MapView* view_ = nullptr;
    StatusLine* status_ = nullptr;
    std::unique_ptr<MapViewController> controller_;
};

}  // namespace tessary
