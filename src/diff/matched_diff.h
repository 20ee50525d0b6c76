#pragma once

#include <array>
#include <cstdint>

#include "diff/header_diff.h"
#include "diff/matched_kind_diff.h"
#include "diff/record_fate.h"
#include "map/map.h"
#include "match/record_readings.h"

namespace tessary::diff {

struct MatchedMapDiff {
    std::vector<HeaderDifference> Header;
    std::array<MatchedKindDiff, kKindCount> Kinds;
    std::int32_t Rounds = 0;
    bool Settled = false;

    [[nodiscard]] const MatchedKindDiff& Kind(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
    [[nodiscard]] RecordFate FateOfA(ObjectKind kind, std::int32_t a) const {
        return Kind(kind).FateOfA(a);
    }
    [[nodiscard]] RecordFate FateOfB(ObjectKind kind, std::int32_t b) const {
        return Kind(kind).FateOfB(b);
    }
    // Whether any record was deleted, inserted, changed or moved: only maps whose records all
    // stand where they stood, unchanged, are alike.
    [[nodiscard]] bool Any() const;
};

// Compares the headers of a and b, and matches the records of a and b by content (MatchMaps) and
// compares each record with its counterpart through that matching, so that the result lists exactly
// the fields that differ under it: a record counts as the same when every field is equal and every
// reference names the counterpart of what it named.
[[nodiscard]] MatchedMapDiff DiffMatched(const Map& a, const Map& b,
                                         const match::RecordReadings& readings);

}  // namespace tessary::diff
