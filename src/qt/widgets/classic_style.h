#pragma once

#include <QProxyStyle>

namespace tessary {

// The application's style with a few traits of the classic Windows controls the window was
// designed with, where the style's own do not serve it:
// - a 13-pixel radio indicator with a 4-pixel gap before the caption, so that "Sector" shows
//   whole in its 49-pixel button;
// - list cells that keep 2 pixels between their edges and their text, so that "Selection"
//   shows whole in its 50-pixel column;
// - a group frame drawn as an etched rectangle. Fusion draws it from an image that it decodes
//   anew for every paint, a good part of the window's first paint.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

  public:
    using QProxyStyle::QProxyStyle;

    static constexpr int kRadioIndicatorSize = 13;
    static constexpr int kRadioLabelSpacing = 4;
    static constexpr int kItemTextMargin = 2;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// The one instance the window's controls share, made on first use and owned by the
// application. Call it once a QApplication exists.
[[nodiscard]] QStyle* SharedClassicStyle();

}  // namespace tessary
