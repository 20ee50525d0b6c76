#include "mapfile/utf8_path.h"

namespace tessary {

// A char8_t string is UTF-8 by definition: std::filesystem converts it to UTF-16 on Windows
// and copies it unchanged on Linux.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return {std::u8string(utf8.begin(), utf8.end())};
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

}  // namespace tessary
