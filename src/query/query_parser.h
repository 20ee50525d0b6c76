#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "query/record_query.h"

// The text of a record query, one grammar for `--where` and a fields window's find box:
//   query  := either ( "||" either )*
//   either := term ( "&&" term )*
//   term   := "!" term | "(" query ")" | NAME OP INTEGER | NAME "&" MASK
// with OP one of == != < <= > >=. NAME is a catalogue field's name or alias in any case
// (`extra.NAME` or `base.NAME` where a kind has the name in both areas); INTEGER and MASK are
// decimal, or hexadecimal after 0x, and may be negative.
namespace tessary::query {

// Why a text is no query: the 0-based column where it goes wrong, and what is wrong there.
struct QueryError {
    std::int32_t column = 0;
    std::string message;
};

using ParsedQuery = std::variant<RecordQuery, QueryError>;

// The query text states about the records of kinds. A name none of kinds has is an error,
// which offers the nearest names they have; a name only some of them have is false in the
// others' records.
[[nodiscard]] ParsedQuery ParseQuery(std::string_view text, std::span<const ObjectKind> kinds);

}  // namespace tessary::query
