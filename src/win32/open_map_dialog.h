#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tessary::win32 {

// The common file dialog as the window's LOAD opens it: map files first, all files second,
// starting in the folder of the file chosen last. The chosen file's name in UTF-8, or none.
[[nodiscard]] std::optional<std::string> AskForMapFile(HWND owner, std::wstring& lastFile);

}  // namespace tessary::win32
