#pragma once

#include <QWidget>

namespace tessary {

class MapViewController;

// The map of a panel's map window, named MapView1 or MapView2: it paints the scene its
// controller shows and hands the mouse and keys to it; what they do is the controller's.
class MapView : public QWidget {
    Q_OBJECT

  public:
    MapView(int panel, QWidget* parent = nullptr);

    // The controller must outlive the view's events; set once the controller exists.
    void setController(MapViewController* controller) { controller_ = controller; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MapViewController* controller_ = nullptr;
};

}  // namespace tessary
