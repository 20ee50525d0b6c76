#pragma once

#include <QProxyStyle>

namespace tessary {

// The application's style with the few metrics of the classic Windows controls the window was
// laid out for, where the style's own leave a designed caption too little room: a 13-pixel
// radio indicator with a 4-pixel gap before the caption ("Sector" in a 49-pixel button), and
// list cells that keep 2 pixels between their edges and their text ("Selection" in a 50-pixel
// column).
class ClassicMetricsStyle : public QProxyStyle {
    Q_OBJECT

  public:
    using QProxyStyle::QProxyStyle;

    static constexpr int kRadioIndicatorSize = 13;
    static constexpr int kRadioLabelSpacing = 4;
    static constexpr int kItemTextMargin = 2;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

// The one instance the window's controls share, made on first use and owned by the
// application. Call it once a QApplication exists.
[[nodiscard]] QStyle* ClassicMetrics();

}  // namespace tessary
