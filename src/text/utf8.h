#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// UTF-8 as RFC 3629 allows it, for the places that take bytes from outside (file names) into
// text that must be UTF-8 (JSON strings, XML).
namespace tessary::text {

// A character read from UTF-8 text: its code point and how many bytes it takes.
struct Utf8Character {
    char32_t Code = 0;
    std::size_t Length = 0;
};

// The well-formed UTF-8 sequence that starts text[at], or nothing when the bytes there are none:
// no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut off by the end of
// text. at must be less than text.size().
[[nodiscard]] std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace tessary::text
