#pragma once

#include <QProgressBar>

namespace tessary {

// A thin horizontal progress bar without text, filled smoothly rather than in blocks.
class SmoothBar : public QProgressBar {
    Q_OBJECT

  public:
    explicit SmoothBar(QWidget* parent = nullptr) : QProgressBar(parent) {
        setRange(0, 100);
        setValue(0);
        setTextVisible(false);
    }
};

}  // namespace tessary
