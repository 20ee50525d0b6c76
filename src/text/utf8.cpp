#include "text/utf8.h"

#include <cstdint>

namespace tessary::text {

std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Utf8Character{.Code = lead, .Length = 1};
    }
    // The lead byte fixes the length and the range of the second byte, which is where overlong
    // forms, surrogates and code points above U+10FFFF would show.
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (length > text.size() - at || byte(1) < low || byte(1) > high) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    return Utf8Character{.Code = code, .Length = length};
}

}  // namespace tessary::text
