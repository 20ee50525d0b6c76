/*
 * Builds a fresh QFileDialog for each use from the settings held in the object, and writes back
 * only an accepted file name. Cancelling leaves the stored name as it was.
 */
#include "qt/widgets/open_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tessary {

QStringList OpenDialog::nameFilters() const {
    const QStringList parts = filter_.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, so a last name without a pattern is dropped: "Maps|*.map;*.bak"
    // becomes "Maps (*.map *.bak)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // "*.*" means every file, also those without an extension.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

bool OpenDialog::execute(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(objectName() + QStringLiteral("Window"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters());
    // The dialog wants the bare suffix: "*.map" becomes "map".
    dialog.setDefaultSuffix(QString(defaultExt_).remove(QStringLiteral("*.")));
    const QFileInfo current(fileName_);
    // A bare name such as "a.map" has the path "." and points to no folder, so the initial folder
    // decides.
    if (!fileName_.isEmpty() && current.dir().exists() && current.path() != QStringLiteral(".")) {
        dialog.setDirectory(current.dir());
    } else if (QDir(initialDir_).exists()) {
        dialog.setDirectory(initialDir_);
    }
    if (!fileName_.isEmpty()) {
        dialog.selectFile(current.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace tessary
