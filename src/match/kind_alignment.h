#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "match/matching.h"
#include "match/sequence_alignment.h"

namespace tessary::match {

// How alike record a of A and record b of B are (more is more alike), or nothing when they are
// too unlike to be one record changed.
using LikenessFunction = std::function<std::optional<std::int64_t>(std::int32_t a, std::int32_t b)>;

// Gaps of more record pairs than this (32 records against 32) are paired by position rather
// than searched, so that the pairs tried stay within 32 per record whatever the maps hold.
inline constexpr std::int64_t kMaxGapPairs = 1024;

// Whether the likeness of every record of gapA with every record of gapB is what it was at the
// last alignment of the same kind.
using LikenessKeptFunction =
    std::function<bool(std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB)>;

// The records step 3 below found in each gap, and the pairs it made of them.
class GapPairings {
  public:
    // Forgets every gap, for an alignment of a kind of countA records in A.
    void Clear(std::size_t countA);
    void Add(std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB,
             const KindMatching& matching);
    // The pairs made of exactly these records, or nothing when no gap held exactly them.
    [[nodiscard]] std::optional<std::span<const IndexPair>> Find(
        std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB) const;

  private:
    struct Gap {
        std::size_t RecordsAt = 0;  // gapA's records, then gapB's
        std::size_t CountA = 0;
        std::size_t CountB = 0;
        std::size_t PairsAt = 0;
        std::size_t PairCount = 0;
    };
    std::vector<Gap> gaps_;
    std::vector<std::int32_t> gapStartingAt_;  // per record of A: the gap it starts, or -1
    std::vector<std::int32_t> records_;
    std::vector<IndexPair> pairs_;
};

// What an alignment of a kind keeps for the next alignment of the same kind: the pairs of step
// 1 below that it made, and how many the first alignment made; the pairs step 3 made in each
// gap. The first round reads every reference as "some record of its kind", so its fingerprints
// are equal wherever a later round's are, and no later common subsequence is longer than the
// first.
struct KindAnchors {
    std::vector<IndexPair> Pairs;
    std::optional<std::size_t> FirstLength;
    GapPairings Gaps;
};

// Aligns one kind's records of A and B, given their fingerprints (equal for records that hold
// the same) and their likeness:
//  1. a common subsequence of the fingerprints pairs records that are the same and keep their
//     order: an insertion or deletion leaves everything around it paired. The first alignment
//     takes the longest. A later one keeps the anchors that still pair equal fingerprints and
//     aligns only the gaps between them again, each on its own, so that rounds do not trade
//     one pairing for another as good; where every anchor holds and they are as many as the
//     first alignment's, no common subsequence is longer, and the gaps are left as they are;
//  2. records left over with the same fingerprint on both sides are paired in order: records
//     that moved against the others, such as two swapped records;
//  3. in each gap between consecutive pairs of step 1, the records left on both sides are
//     paired as changed records, in order, as many as can be and among those the most alike
//     (a table over the gap; past kMaxGapPairs, by position in the gap).
// Later alignments with the same anchors must read fingerprints that are equal wherever the
// first alignment's were. A gap of step 3 that holds exactly the records a gap held at the last
// alignment, whose likenesses likenessKept says are unchanged, gets the pairs it got then.
[[nodiscard]] KindMatching AlignKind(std::span<const std::uint64_t> a,
                                     std::span<const std::uint64_t> b,
                                     const LikenessFunction& likeness, KindAnchors& anchors,
                                     const LikenessKeptFunction& likenessKept = nullptr);

// The same, aligned afresh.
[[nodiscard]] KindMatching AlignKind(std::span<const std::uint64_t> a,
                                     std::span<const std::uint64_t> b,
                                     const LikenessFunction& likeness);

}  // namespace tessary::match
