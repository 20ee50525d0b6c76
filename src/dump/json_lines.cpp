#include "dump/json_lines.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tessary::dump {

namespace {

// The length of the well-formed UTF-8 sequence that starts text[at], or 0 when none does: no
// overlong forms, no surrogates, nothing above U+10FFFF (RFC 3629).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;  // the range the second byte must lie in
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void WriteJsonLine(std::ostream& out, const JsonObject& object) {
    out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::string JsonKey(std::string_view name) {
    std::string key(name);
    if (!key.empty()) {
        key.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(key.front())));
    }
    return key;
}

std::string JsonFileName(std::string_view name) {
    constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = Utf8SequenceAt(name, at);
        if (length > 0) {
            safe.append(name.substr(at, length));
            at += length;
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(name[at]);
        safe += "\\x";
        safe += kHexDigits.at(byte >> 4);
        safe += kHexDigits.at(byte & 0x0F);
        ++at;
    }
    return safe;
}

}  // namespace tessary::dump
