#include "match/kind_alignment.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "match/sequence_alignment.h"

namespace tessary::match {

namespace {

// Makes the number of changed pairs in a gap count before their likeness, which stays far
// below it (map_matching.cpp).
constexpr std::int64_t kPairWeight = std::int64_t{1} << 48;

void Pair(KindMatching& matching, std::int32_t a, std::int32_t b) {
    matching.AToB[static_cast<std::size_t>(a)] = b;
    matching.BToA[static_cast<std::size_t>(b)] = a;
}

// Step 2: the records left unpaired whose fingerprints are equal, paired in order.
void PairMovedRecords(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                      KindMatching& matching) {
    std::vector<std::pair<std::uint64_t, std::int32_t>> leftInB;
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (matching.BToA[j] < 0) {
            leftInB.emplace_back(b[j], static_cast<std::int32_t>(j));
        }
    }
    std::ranges::sort(leftInB);
    // Per run of equal fingerprints (indexed by its first entry): how many are taken.
    std::vector<std::int32_t> taken(leftInB.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (matching.AToB[i] >= 0) {
            continue;
        }
        const auto first = std::ranges::lower_bound(
            leftInB, std::pair{a[i], std::numeric_limits<std::int32_t>::min()});
        if (first == leftInB.end() || first->first != a[i]) {
            continue;
        }
        const auto run = static_cast<std::size_t>(first - leftInB.begin());
        const std::size_t next = run + static_cast<std::size_t>(taken[run]);
        if (next < leftInB.size() && leftInB[next].first == a[i]) {
            Pair(matching, static_cast<std::int32_t>(i), leftInB[next].second);
            ++taken[run];
        }
    }
}

// Step 3 in one gap: the records of A and of B left between two pairs of step 1.
void PairChangedRecords(std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB,
                        const LikenessFunction& likeness, KindMatching& matching) {
    const std::size_t p = gapA.size();
    const std::size_t q = gapB.size();
    if (p == 0 || q == 0) {
        return;
    }
    if (static_cast<std::int64_t>(p) * static_cast<std::int64_t>(q) > kMaxGapPairs) {
        for (std::size_t k = 0; k < std::min(p, q); ++k) {
            if (likeness(gapA[k], gapB[k]).has_value()) {
                Pair(matching, gapA[k], gapB[k]);
            }
        }
        return;
    }
    std::vector<std::optional<std::int64_t>> alike(p * q);
    for (std::size_t i = 0; i < p; ++i) {
        for (std::size_t j = 0; j < q; ++j) {
            alike[i * q + j] = likeness(gapA[i], gapB[j]);
        }
    }
    auto pairScore = [&](std::size_t i, std::size_t j) { return kPairWeight + *alike[i * q + j]; };
    // best[i][j]: the best score pairing the first i records of gapA with the first j of gapB.
    const std::size_t width = q + 1;
    std::vector<std::int64_t> best((p + 1) * width, 0);
    for (std::size_t i = 1; i <= p; ++i) {
        for (std::size_t j = 1; j <= q; ++j) {
            std::int64_t score = std::max(best[(i - 1) * width + j], best[i * width + j - 1]);
            if (alike[(i - 1) * q + j - 1].has_value()) {
                score = std::max(score, best[(i - 1) * width + j - 1] + pairScore(i - 1, j - 1));
            }
            best[i * width + j] = score;
        }
    }
    for (std::size_t i = p, j = q; i > 0 && j > 0;) {
        const std::int64_t score = best[i * width + j];
        if (alike[(i - 1) * q + j - 1].has_value() &&
            score == best[(i - 1) * width + j - 1] + pairScore(i - 1, j - 1)) {
            Pair(matching, gapA[i - 1], gapB[j - 1]);
            --i;
            --j;
        } else if (score == best[(i - 1) * width + j]) {
            --i;
        } else {
            --j;
        }
    }
}

}  // namespace

KindMatching AlignKind(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                       const LikenessFunction& likeness) {
    KindMatching matching;
    matching.AToB.assign(a.size(), -1);
    matching.BToA.assign(b.size(), -1);
    std::vector<IndexPair> anchors = LongestCommonSubsequence(a, b);
    for (const IndexPair& pair : anchors) {
        Pair(matching, pair.A, pair.B);
    }
    PairMovedRecords(a, b, matching);
    anchors.push_back({static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size())});
    IndexPair previous{-1, -1};
    std::vector<std::int32_t> gapA;
    std::vector<std::int32_t> gapB;
    for (const IndexPair& anchor : anchors) {
        gapA.clear();
        gapB.clear();
        for (std::int32_t i = previous.A + 1; i < anchor.A; ++i) {
            if (matching.AToB[static_cast<std::size_t>(i)] < 0) {
                gapA.push_back(i);
            }
        }
        for (std::int32_t j = previous.B + 1; j < anchor.B; ++j) {
            if (matching.BToA[static_cast<std::size_t>(j)] < 0) {
                gapB.push_back(j);
            }
        }
        PairChangedRecords(gapA, gapB, likeness, matching);
        previous = anchor;
    }
    return matching;
}

}  // namespace tessary::match
