#pragma once

#include <QFont>

namespace tessary {

// The window's fonts, each the nearest available to the one the program was designed with.
[[nodiscard]] QFont FormFont();   // "MS Sans Serif", 8 pt
[[nodiscard]] QFont LogFont();    // "Tahoma", 8 pt
[[nodiscard]] QFont FixedFont();  // "Courier New", 9 pt, for the hex boxes

}  // namespace tessary
