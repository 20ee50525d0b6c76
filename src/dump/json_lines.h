#pragma once

#include <nlohmann/json_fwd.hpp>

#include <ostream>
#include <string>
#include <string_view>

#include "fields/header_fields.h"

// tessary-dump --json writes JSON Lines: one object per line, each with a "type" member that
// says what it describes, its other keys in lowerCamelCase as the field names are. Members keep
// the order they were added in, so "type" comes first and fields stand in catalogue order.
namespace tessary::dump {

using JsonObject = nlohmann::ordered_json;

// Writes object on one line and ends the line. Strings in it must be UTF-8: file names go
// through JsonFileName first. Should an invalid byte slip through all the same, it becomes
// U+FFFD rather than an exception halfway through the output.
void WriteJsonLine(std::ostream& out, const JsonObject& object);

// A name in the keys' one casing: the header's row "MapRevisions" becomes "mapRevisions".
[[nodiscard]] std::string JsonKey(std::string_view name);

// A header value as JSON: its number, or its bytes' hex as a string.
[[nodiscard]] JsonObject HeaderValueJson(const fields::HeaderFieldValue& value);

// A file name as a JSON string can hold it. Names are bytes on Linux and need not be UTF-8,
// which JSON strings must be: valid UTF-8 stays as it is, and each byte that is not part of a
// valid sequence becomes the four characters \xNN (NN its value in upper-case hex), as Python
// and git show such bytes, so that a reader can still tell which file it was.
[[nodiscard]] std::string JsonFileName(std::string_view name);

}  // namespace tessary::dump
