#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <span>

#include "store/inspector_state.h"
#include "widgets/anchors.h"

namespace tessary {

class LogBox;
class OpenDialog;
class Panel;
class SmoothBar;
class TGauge;

// The main window: a progress and log strip on top, two mirrored panels below. Its event
// handlers are shared by both panels; each finds its panel from the control that raised it.
// They are defined by concern: loading in src/loader, inspection in src/inspect.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize kClientSize{704, 495};

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Window events.
    void FormCreate();
    void FormResize();

    // Control events; Sender is the control that raised the event.
    void Button1_LOADClick(QWidget* Sender);
    void Button1_RELOADClick(QWidget* Sender);
    void RadioButton_Click(QWidget* Sender);
    void SpinEdit1Change(QWidget* Sender);
    void RichEdit_SelectionChange(QWidget* Sender);

    // Workers; Sender stands directly on the panel to work on.
    void MAPLoad(QWidget* Sender);
    void ShowData(QWidget* Sender);
    void ShowSelInfo(std::span<const std::uint8_t> area, std::int32_t firstCell,
                     std::int32_t cellCount, QWidget* Sender);

    [[nodiscard]] InspectorState& state() { return *state_; }
    [[nodiscard]] Panel* panel(int number) const { return number == 1 ? Panel1 : Panel2; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createFormControls();
    Panel* createPanel(int tag, const QRect& designed, const Anchors& anchors);
    void setTabOrders();
    void wirePanel(Panel* panel);
    // Runs a handler; an error it raises is shown to the user instead of leaving the event loop.
    template <typename Handler>
    void guarded(Handler handler);
    void applyPostLoadPass(Panel* panel);

    std::unique_ptr<InspectorState> state_;
    AnchorLayout layout_;

    TGauge* Gauge1_Total = nullptr;
    Panel* Panel1 = nullptr;
    Panel* Panel2 = nullptr;
    SmoothBar* ProgressBar4 = nullptr;
    SmoothBar* ProgressBar3 = nullptr;
    SmoothBar* ProgressBar2 = nullptr;
    LogBox* Memo1 = nullptr;
    OpenDialog* OpenDialog1 = nullptr;
};

}  // namespace tessary
