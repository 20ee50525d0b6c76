#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/map.h"
#include "match/record_comparison.h"
#include "match/record_layouts.h"
#include "match/sequence_alignment.h"

namespace tessary::diff {

// A record of A whose counterpart in B holds something else.
struct ChangedRecord {
    std::int32_t A = 0;
    std::int32_t B = 0;
    match::RecordComparison Comparison;
};

// One kind of two maps, each record compared with its counterpart.
struct MatchedKindDiff {
    ObjectKind Kind = Sector;
    std::int32_t CountA = 0;
    std::int32_t CountB = 0;
    std::vector<std::int32_t> Deleted;    // records of A without counterpart, ascending
    std::vector<std::int32_t> Inserted;   // records of B without counterpart, ascending
    std::vector<ChangedRecord> Changed;   // in A's order
    std::vector<match::IndexPair> Moved;  // records the same as their counterpart at another index
    std::int32_t UnchangedInPlace = 0;    // the same as their counterpart at the same index

    [[nodiscard]] bool Any() const {
        return !Deleted.empty() || !Inserted.empty() || !Changed.empty() || !Moved.empty();
    }
};

struct MatchedMapDiff {
    std::array<MatchedKindDiff, kKindCount> Kinds;
    std::int32_t Rounds = 0;
    bool Settled = false;

    [[nodiscard]] const MatchedKindDiff& Kind(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
    // Whether any record was deleted, inserted, changed or moved: only maps whose records all
    // stand where they stood, unchanged, are alike.
    [[nodiscard]] bool Any() const;
};

// Matches the records of a and b by content (MatchMaps) and compares each record with its
// counterpart through that matching, so that the result lists exactly the fields that differ
// under it: a record counts as the same when every field is equal and every reference names
// the counterpart of what it named.
[[nodiscard]] MatchedMapDiff DiffMatched(const Map& a, const Map& b,
                                         const match::RecordLayouts& layouts);

}  // namespace tessary::diff
