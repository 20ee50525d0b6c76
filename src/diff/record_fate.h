#pragma once

#include <cstdint>

namespace tessary::diff {

// What became of a record from map A to map B. A record that holds what its counterpart holds
// but stands at another index moved; one that holds something else changed, wherever it stands.
enum class Fate : std::uint8_t { Unchanged, Changed, Moved, Deleted, Inserted };

// A record's fate and its counterpart in the other map, -1 for a deleted or inserted record.
struct RecordFate {
    Fate What = Fate::Unchanged;
    std::int32_t Partner = -1;

    bool operator==(const RecordFate&) const = default;
};

}  // namespace tessary::diff
