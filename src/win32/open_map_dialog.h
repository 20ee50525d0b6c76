#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tessary::win32 {

// The common file dialog as the window's LOAD opens it: map files first, all files second,
// starting at startAt (UTF-8: the file chosen or dropped last), or in the game's folder when
// that is empty. The chosen file's name in UTF-8, or none.
[[nodiscard]] std::optional<std::string> AskForMapFile(HWND owner, const std::string& startAt);

}  // namespace tessary::win32
