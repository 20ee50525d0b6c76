#pragma once

#include <QFont>

namespace tessary {

// The window's fonts, each in the face it was designed with where that face is installed, else
// in its nearest available stand-in. Call them once a QApplication exists.
[[nodiscard]] QFont FormFont();   // "MS Sans Serif" 8 pt (11 pixels), for every control
[[nodiscard]] QFont LogFont();    // "Tahoma" 8 pt (11 pixels), for the log
[[nodiscard]] QFont FixedFont();  // "Courier New" 9 pt (12 pixels), fixed pitch, for the hex boxes

}  // namespace tessary
