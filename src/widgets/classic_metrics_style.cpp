#include "widgets/classic_metrics_style.h"

#include <QApplication>
#include <QPointer>

namespace tessary {

int ClassicMetricsStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kRadioIndicatorSize;
        case PM_RadioButtonLabelSpacing:
            return kRadioLabelSpacing;
        case PM_FocusFrameHMargin:
            // An item view keeps one pixel more than this on either side of a cell's text.
            return kItemTextMargin - 1;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QStyle* ClassicMetrics() {
    static QPointer<ClassicMetricsStyle> shared;
    if (shared.isNull()) {
        // Built on a fresh instance of the application's own style, which it then owns.
        shared = new ClassicMetricsStyle(QApplication::style()->name());
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

}  // namespace tessary
