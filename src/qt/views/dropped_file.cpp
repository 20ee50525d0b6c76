/*
 * Applies its checks in turn, from null data to the kind of file, and gives no name as soon as one
 * fails.
 */
#include "qt/views/dropped_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tessary {

std::optional<QString> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl& url = data->urls().constFirst();
    if (!url.isLocalFile()) {
        return std::nullopt;
    }
    const QFileInfo file(url.toLocalFile());
    // False for a folder and for a path that does not exist.
    if (!file.isFile()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(file.absoluteFilePath());
}

}  // namespace tessary
