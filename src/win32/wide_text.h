#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The program's texts are UTF-8, as the core makes them; the Windows API takes UTF-16.
namespace tessary::win32 {

[[nodiscard]] std::wstring Wide(std::string_view utf8);
[[nodiscard]] std::string Utf8(std::wstring_view wide);
// A control's text, as it holds it.
[[nodiscard]] std::wstring WindowText(HWND control);

}  // namespace tessary::win32
