#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace tessary {

// The file a drag onto a panel would load: its one local file, named as the open dialog names
// a chosen file. None for anything else (several files, a folder, a web address, plain text),
// which a panel then refuses to take, so that a stray drop loses nothing it shows.
[[nodiscard]] std::optional<QString> DroppedFile(const QMimeData* data);

}  // namespace tessary
