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
    return Font({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("DejaVu Sans Mono")},
                12, QFont::Monospace);
}

}  // namespace tessary
