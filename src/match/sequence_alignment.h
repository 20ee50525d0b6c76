#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessary::match {

// Record i of map A standing for record j of map B.
struct IndexPair {
    std::int32_t A = 0;
    std::int32_t B = 0;

    bool operator==(const IndexPair&) const = default;
};

// A longest common subsequence of a and b: pairs (i, j) with a[i] == b[j], ascending in both i
// and j, and as many of them as any such sequence of pairs has. What is not paired is the
// shortest script of deletions from a and insertions into b that turns a into b.
//
// Myers' difference algorithm in linear space, on the elements both sequences hold (no other
// can be paired): the common prefix and suffix are taken off, the middle of an optimal path is
// found by searching from both ends at once, and the parts on either side of it are aligned the
// same way. Time O((N + M) log(N + M)) for the filter, then O((N + M) D) in the worst case and
// O(N + M + D^2) expected, for lengths N, M and D elements held by both but left unpaired;
// space O(N + M).
[[nodiscard]] std::vector<IndexPair> LongestCommonSubsequence(std::span<const std::uint64_t> a,
                                                              std::span<const std::uint64_t> b);

}  // namespace tessary::match
