#include "qt/widgets/classic_style.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QPointer>
#include <QStyleOption>

namespace tessary {

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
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

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameGroupBox) {
        // A dark line with a light one below and to the right of it.
        qDrawShadeRect(painter, option->rect, option->palette, /*sunken=*/true, 1, 0);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QStyle* SharedClassicStyle() {
    static QPointer<ClassicStyle> shared;
    if (shared.isNull()) {
        // Built on a fresh instance of the application's own style, which it then owns.
        shared = new ClassicStyle(QApplication::style()->name());
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

}  // namespace tessary
