#include "widgets/fonts.h"

#include <QStringList>

namespace tessary {

namespace {

QFont Font(const QStringList& families, int pixelSize, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setStyleHint(hint);
    return font;
}

}  // namespace

QFont FormFont() {
    return Font({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                 QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                11, QFont::SansSerif);
}

QFont LogFont() {
    return Font({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                 QStringLiteral("Liberation Sans")},
                11, QFont::SansSerif);
}

QFont FixedFont() {
    QFont font = Font({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("DejaVu Sans Mono")},
                      12, QFont::Monospace);
    // Hex cells are ASCII digits and blanks in a fixed-pitch face, which shaping leaves as they
    // are; without it a box shows the same pixels and no longer shapes every colour run anew.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace tessary
