#pragma once

#include <cstdint>
#include <optional>

#include "map/map.h"

namespace tessary {

enum class SearchDirection { Forward, Backward };

// The index nearest to from, past it or before it, at which the two tables' records differ by
// the rule that colours bytes red (record k against record k). Only indices where both tables
// hold a record are looked at: past the shorter table there is nothing to compare with. None
// when no record differs in that direction.
[[nodiscard]] std::optional<std::int32_t> NextDifferingIndex(const KindRecords& first,
                                                             const KindRecords& second,
                                                             ObjectKind kind, std::int32_t from,
                                                             SearchDirection direction);

}  // namespace tessary
