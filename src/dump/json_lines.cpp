/*
 * Holds what the JSON writers share: putting an object on one line, and bringing keys, header
 * values and file names into the form JSON needs.
 */
#include "dump/json_lines.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "text/utf8.h"

namespace tessary::dump {

void WriteJsonLine(std::ostream& out, const JsonObject& object) {
    // An indent of -1 selects the compact form, and line breaks inside strings are escaped, so an
    // object cannot spread over two lines.
    out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::string JsonKey(std::string_view name) {
    std::string key(name);
    if (!key.empty()) {
        // The cast matters because std::tolower is undefined for a negative char.
        key.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(key.front())));
    }
    return key;
}

JsonObject HeaderValueJson(const fields::HeaderFieldValue& value) {
    return value.IsBytes() ? JsonObject(value.Bytes) : JsonObject(value.Number);
}

std::string JsonFileName(std::string_view name) {
    constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        if (const auto character = text::Utf8CharacterAt(name, at); character.has_value()) {
            safe.append(name.substr(at, character->Length));
            at += character->Length;
            continue;
        }
        // Only this one byte is escaped before decoding is tried again at the next: 0xE9 gives E
        // from the high half and 9 from the low, so \xE9.
        const auto byte = static_cast<std::uint8_t>(name[at]);
        safe += "\\x";
        safe += kHexDigits.at(byte >> 4);
        safe += kHexDigits.at(byte & 0x0F);
        ++at;
    }
    return safe;
}

}  // namespace tessary::dump
