#pragma once

#include <QWidget>

#include "inspect/progress_percent.h"

namespace tessary {

// A horizontal bar that prints its progress as a whole percentage ("42%"). It repaints at
// once, but only when that whole percentage changes, so that a loader may report every byte.
class TGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int progress READ progress WRITE setProgress)
    Q_PROPERTY(int percentDone READ percentDone)

  public:
    explicit TGauge(QWidget* parent = nullptr);

    [[nodiscard]] int minValue() const { return minValue_; }
    [[nodiscard]] int maxValue() const { return maxValue_; }
    [[nodiscard]] int progress() const { return progress_; }
    // The whole percentage shown, rounded to nearest with ties to even.
    [[nodiscard]] int percentDone() const;

    void setMinValue(int value);
    void setMaxValue(int value);
    // Clamped into minValue..maxValue.
    void setProgress(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Runs a change and repaints at once when it changed the percentage shown.
    template <typename Change>
    void changeRepaintingOnPercent(Change change);

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
};

}  // namespace tessary
