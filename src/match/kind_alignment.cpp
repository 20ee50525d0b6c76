#include "match/kind_alignment.h"

#include <algorithm>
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

// The records a side leaves unpaired, with their fingerprints, sorted by fingerprint and then
// by index.
std::vector<std::pair<std::uint64_t, std::int32_t>> Unpaired(
    std::span<const std::uint64_t> fingerprints, const std::vector<std::int32_t>& counterparts) {
    std::vector<std::pair<std::uint64_t, std::int32_t>> unpaired;
    for (std::size_t i = 0; i < fingerprints.size(); ++i) {
        if (counterparts[i] < 0) {
            unpaired.emplace_back(fingerprints[i], static_cast<std::int32_t>(i));
        }
    }
    std::ranges::sort(unpaired);
    return unpaired;
}

// Step 2: the records left unpaired whose fingerprints are equal, paired in order: per
// fingerprint, the k-th such record of A with the k-th of B. Both sides sorted, one walk
// through both finds every run of equal fingerprints.
void PairMovedRecords(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                      KindMatching& matching) {
    const auto leftInA = Unpaired(a, matching.AToB);
    const auto leftInB = Unpaired(b, matching.BToA);
    for (std::size_t i = 0, j = 0; i < leftInA.size() && j < leftInB.size();) {
        if (leftInA[i].first < leftInB[j].first) {
            ++i;
        } else if (leftInB[j].first < leftInA[i].first) {
            ++j;
        } else {
            Pair(matching, leftInA[i].second, leftInB[j].second);
            ++i;
            ++j;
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
