#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "match/matching.h"

namespace tessary::match {

// How alike record a of A and record b of B are (more is more alike), or nothing when they are
// too unlike to be one record changed.
using LikenessFunction = std::function<std::optional<std::int64_t>(std::int32_t a, std::int32_t b)>;

// Gaps of more record pairs than this (32 records against 32) are paired by position rather
// than searched, so that the pairs tried stay within 32 per record whatever the maps hold.
inline constexpr std::int64_t kMaxGapPairs = 1024;

// Aligns one kind's records of A and B, given their fingerprints (equal for records that hold
// the same) and their likeness:
//  1. the longest common subsequence of the fingerprints pairs records that are the same and
//     keep their order: an insertion or deletion leaves everything around it paired;
//  2. records left over with the same fingerprint on both sides are paired in order: records
//     that moved against the others, such as two swapped records;
//  3. in each gap between consecutive pairs of step 1, the records left on both sides are
//     paired as changed records, in order, as many as can be and among those the most alike
//     (a table over the gap; past kMaxGapPairs, by position in the gap).
[[nodiscard]] KindMatching AlignKind(std::span<const std::uint64_t> a,
                                     std::span<const std::uint64_t> b,
                                     const LikenessFunction& likeness);

}  // namespace tessary::match
