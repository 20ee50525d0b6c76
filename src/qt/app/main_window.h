#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controller/panel_pair.h"
#include "qt/views/progress_strip.h"
#include "qt/views/qt_panel_view_port.h"
#include "qt/widgets/anchors.h"

namespace tessary {

class ChangesWindow;
class FieldsWindow;
class LogBox;
class MapWindow;
class OpenDialog;
class PanelView;
class SmoothBar;
class TGauge;

// The main window: the progress strip and log on top, two mirrored panels below. It builds the
// controls and connects each panel's to that panel's controller, through the panel's port; the
// behaviour is the controllers'.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize kClientSize{designed::kClientWidth, designed::kClientHeight};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] InspectorState& state() { return panels_->State(); }
    // Panel 1 is the left one, panel 2 the right one.
    [[nodiscard]] PanelController& controller(int panel) { return panels_->Panel(panel); }
    // Loads the maps of the command line (UTF-8), the first into panel 1 and the second into
    // panel 2, each as LOAD loads a chosen file, an error shown as LOAD shows it.
    void openFiles(const std::vector<std::string>& fileNames);
    // Opens the panel's map window, or brings it to the front; the window it shows.
    MapWindow* openMap(int panel);
    // The panel's map window while it is open, or none.
    [[nodiscard]] MapWindow* mapWindow(int panel) const;
    // Opens the change list of both panels' maps, or brings it to the front; the window.
    ChangesWindow* openChanges();
    // The change list's window while it is open, or none.
    [[nodiscard]] ChangesWindow* changesWindow() const;
    // Opens the fields window over panel (the leading panel from now on), or brings it to the
    // front; the window.
    FieldsWindow* openFields(int panel);
    // The fields window while it is open, or none.
    [[nodiscard]] FieldsWindow* fieldsWindow() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createControls();
    PanelView* createPanel(int number, const designed::Place& place);
    SmoothBar* createBar(const QString& name, const designed::Place& place);
    void setTabOrders();
    void connectPanel(PanelView& view, PanelController& controller);
    void splitPanels();
    // The fields window follows the panel the focus went into last.
    void followFocus(QWidget* now);
    // Runs a handler; an error it raises is shown to the user instead of leaving the event loop.
    template <typename Handler>
    void guarded(Handler handler);
    // Makes a tool window the first time it is asked for and brings it to the front; null
    // when making it failed (the error was shown).
    template <typename Window, typename Make>
    Window* bringUp(QPointer<Window>& window, Make make);

    AnchorLayout layout_;

    TGauge* gauge_ = nullptr;
    PanelView* leftPanel_ = nullptr;
    PanelView* rightPanel_ = nullptr;
    SmoothBar* sectorBar_ = nullptr;
    SmoothBar* wallBar_ = nullptr;
    SmoothBar* spriteBar_ = nullptr;
    LogBox* log_ = nullptr;
    OpenDialog* openDialog_ = nullptr;
    ProgressStrip progress_;

    std::unique_ptr<QtPanelViewPort> leftPort_;
    std::unique_ptr<QtPanelViewPort> rightPort_;
    std::unique_ptr<PanelPair> panels_;
    std::array<QPointer<MapWindow>, 2> mapWindows_;
    QPointer<ChangesWindow> changesWindow_;
    QPointer<FieldsWindow> fieldsWindow_;
};

}  // namespace tessary
