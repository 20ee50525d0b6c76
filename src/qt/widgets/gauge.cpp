#include "qt/widgets/gauge.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace tessary {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {
    // The gauge paints every one of its pixels, so the window beneath it need not be painted
    // first at each of the hundred repaints of a load.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TGauge::percentDone() const {
    return GaugePercent(minValue_, maxValue_, progress_);
}

template <typename Change>
void TGauge::changeRepaintingOnPercent(Change change) {
    const int before = percentDone();
    change();
    if (percentDone() != before) {
        repaint();
    }
}

void TGauge::setMinValue(int value) {
    changeRepaintingOnPercent([&] {
        minValue_ = value;
        progress_ = std::max(progress_, value);
    });
}

void TGauge::setMaxValue(int value) {
    changeRepaintingOnPercent([&] {
        maxValue_ = value;
        progress_ = std::min(progress_, std::max(value, minValue_));
    });
}

void TGauge::setProgress(int value) {
    if (maxValue_ >= minValue_) {
        value = std::clamp(value, minValue_, maxValue_);
    }
    if (value == progress_) {
        return;
    }
    changeRepaintingOnPercent([&] { progress_ = value; });
}

void TGauge::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, palette().button());
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    const int percent = std::clamp(percentDone(), 0, 100);
    QRect filled = inner;
    filled.setWidth(inner.width() * percent / 100);
    painter.fillRect(filled, palette().highlight());
    // The one-pixel frame as four fills: the pixels drawRect would stroke one by one, at a small
    // part of the cost.
    const QColor edge = palette().windowText().color();
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), edge);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), edge);
    painter.fillRect(QRect(frame.left(), frame.top() + 1, 1, frame.height() - 2), edge);
    painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 2), edge);
    painter.setPen(edge);
    painter.drawText(inner, Qt::AlignCenter, QString::number(percentDone()) + QLatin1Char('%'));
}

}  // namespace tessary
