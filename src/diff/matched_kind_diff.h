#pragma once

#include <cstdint>
#include <vector>

#include "diff/record_fate.h"
#include "map/object_kind.h"
#include "match/matched_differences.h"
#include "match/matching.h"
#include "match/sequence_alignment.h"

namespace tessary::diff {

// A record of A whose counterpart in B holds something else.
struct ChangedRecord {
    std::int32_t A = 0;
    std::int32_t B = 0;
    match::MatchedDifferences Differences;
};

// One kind of two maps, each record compared with its counterpart. The matching and the
// changed records are all it holds: every record's fate and the lists the reports print follow
// from them.
struct MatchedKindDiff {
    ObjectKind Kind = Sector;
    match::KindMatching Matching;
    std::vector<ChangedRecord> Changed;  // ascending in A

    [[nodiscard]] std::int32_t CountA() const {
        return static_cast<std::int32_t>(Matching.AToB.size());
    }
    [[nodiscard]] std::int32_t CountB() const {
        return static_cast<std::int32_t>(Matching.BToA.size());
    }

    // What became of record a of A (below CountA()) and of record b of B (below CountB()); a
    // matched pair shares its fate.
    [[nodiscard]] RecordFate FateOfA(std::int32_t a) const;
    [[nodiscard]] RecordFate FateOfB(std::int32_t b) const;

    // Records of A without counterpart, and of B, ascending.
    [[nodiscard]] std::vector<std::int32_t> Deleted() const;
    [[nodiscard]] std::vector<std::int32_t> Inserted() const;
    // Records the same as their counterpart at another index, in A's order.
    [[nodiscard]] std::vector<match::IndexPair> Moved() const;
    // Records the same as their counterpart at the same index.
    [[nodiscard]] std::int32_t UnchangedInPlace() const;

    [[nodiscard]] bool Any() const;
};

}  // namespace tessary::diff
