#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessary {

// File names are UTF-8 strings throughout the program, on Windows too, where tessary-dump
// turns its UTF-16 command line into UTF-8. A std::filesystem::path made from a plain string
// would read it in the system's code page there, so paths cross over through these two.
// On Linux both keep the bytes as they are, whatever they hold.

// Throws std::filesystem::filesystem_error on Windows when utf8 is not valid UTF-8.
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view utf8);

[[nodiscard]] std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace tessary
