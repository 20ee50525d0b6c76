#include "scene/svg_escape.h"

#include <cstddef>

#include "text/utf8.h"

namespace tessary::scene {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// XML 1.0 keeps out the C0 controls but tab and the line ends, and U+FFFE and U+FFFF; UTF-8
// itself already keeps out the surrogates and everything above U+10FFFF.
bool XmlAllows(char32_t code) {
    if (code < 0x20) {
        return code == '\t' || code == '\n' || code == '\r';
    }
    return code != 0xFFFE && code != 0xFFFF;
}

}  // namespace

std::string XmlText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto character = text::Utf8CharacterAt(text, at);
        if (!character.has_value() || !XmlAllows(character->Code)) {
            escaped += kReplacement;
            ++at;
            continue;
        }
        switch (character->Code) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped.append(text.substr(at, character->Length));
        }
        at += character->Length;
    }
    return escaped;
}

}  // namespace tessary::scene
