#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8, as the core makes them; the Windows API takes UTF-16.
namespace tessary::win32 {

[[nodiscard]] std::wstring Wide(std::string_view utf8);
[[nodiscard]] std::string Utf8(std::wstring_view wide);

}  // namespace tessary::win32
