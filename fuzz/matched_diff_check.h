#pragma once

#include <string>

#include "diff/matched_diff.h"
#include "map/map.h"
#include "match/record_readings.h"

namespace tessary::fuzz {

// Checks a matched diff of a and b against the two maps themselves: at most
// kMaxMatchingRounds rounds; every record of A reported exactly once as deleted, changed,
// moved or unchanged in place, and every record of B as inserted, changed, moved or unchanged
// in place, each with the fate of its counterpart and the pairs those lists make the report's
// matching; and, for every pair the report makes, the fields it names as changed exactly those
// in which the two records differ when compared field by field, each reference read through
// the report's own pairs (worked out here from the records, apart from the matcher's tokens),
// leaving out the fields the game rewrites on load, which no change may name. Empty when all
// hold, otherwise the first one broken.
[[nodiscard]] std::string BrokenMatchedDiff(const Map& a, const Map& b,
                                            const diff::MatchedMapDiff& diff);

// Checks that matching a and b with alignments reused finds what aligning afresh finds: the same
// pairs, rounds and settled references. Empty when it does, otherwise what differs.
[[nodiscard]] std::string ReuseChangesMatching(const Map& a, const Map& b,
                                               const match::RecordReadings& readings);

}  // namespace tessary::fuzz
