#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "query/record_query.h"

// The catalogue's fields found by the names a person types: case-insensitive, aliases accepted,
// and the nearest names offered for one that is none.
namespace tessary::query {

// The field kind's records have under name, or none (info null). The base record's field comes
// first where both areas have one of that name (a sector's floorpal); "extra.NAME" or
// "base.NAME" chooses the area.
[[nodiscard]] KindField FindNamedField(ObjectKind kind, std::string_view name);

// The count catalogue names of the kinds' fields nearest to name (by edit distance, ignoring
// case; ties in catalogue order), each once.
[[nodiscard]] std::vector<std::string_view> NearestFieldNames(std::string_view name,
                                                              std::span<const ObjectKind> kinds,
                                                              std::size_t count);

}  // namespace tessary::query
