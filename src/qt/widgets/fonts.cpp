#include "qt/widgets/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace tessary {

namespace {

// Debian's fonts-wine ships metric twins of Windows' "MS Sans Serif" (its bitmap strikes; the
// 13-pixel one is the 8-point face) and "Tahoma", in a folder of its own that fontconfig does
// not search. The window registers them for itself. Its .fon files hold the same faces, but
// Qt draws them in another face, so they are left out.
constexpr const char* kWineFontFolder = "/usr/share/wine/fonts/";
constexpr const char* kDesignedFaceFiles[] = {"ms_sans_serif.ttf", "tahoma.ttf"};

void RegisterDesignedFaces() {
    static const bool registered = [] {
        for (const char* file : kDesignedFaceFiles) {
            // A missing file is no error: the stand-ins take its place.
            QFontDatabase::addApplicationFont(QString::fromLatin1(kWineFontFolder) +
                                              QString::fromLatin1(file));
        }
        return true;
    }();
    (void)registered;
}

// The first of the wished-for families the font database holds, looked up in the database's
// own list. Handing Qt the whole list instead would cost a fontconfig fallback query for each
// family that is missing, and one more for every font of several families: a good part of the
// program's start-up.
QString FirstInstalled(const QStringList& wished) {
    RegisterDesignedFaces();
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wished) {
        for (const QString& entry : installed) {
            // A family with several foundries is listed once for each, as "Family [Foundry]".
            if (entry.compare(family, Qt::CaseInsensitive) == 0 ||
                entry.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive)) {
                return family;
            }
        }
    }
    return {};  // none installed: Qt picks by the style hint
}

QFont Font(const QString& family, int pixelSize, QFont::StyleHint hint) {
    QFont font;
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPixelSize(pixelSize);
    font.setStyleHint(hint);
    return font;
}

}  // namespace

QFont FormFont() {
    static const QString family =
        FirstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return Font(family, 11, QFont::SansSerif);
}

QFont LogFont() {
    static const QString family =
        FirstInstalled({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                        QStringLiteral("Liberation Sans")});
    return Font(family, 11, QFont::SansSerif);
}

QFont FixedFont() {
    // Liberation Mono is Courier New's metric twin from fonts-liberation.
    static const QString family =
        FirstInstalled({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                        QStringLiteral("DejaVu Sans Mono")});
    QFont font = Font(family, 12, QFont::Monospace);
    font.setFixedPitch(true);
    // Hex cells are ASCII digits and blanks in a fixed-pitch face, which shaping leaves as they
    // are; without it a box shows the same pixels and no longer shapes every colour run anew.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace tessary
