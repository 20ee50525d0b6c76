#include "match/kind_alignment.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "match/value_table.h"

namespace tessary::match {

namespace {

// Makes the number of changed pairs in a gap count before their likeness, which stays far
// below it (map_matching.cpp).
constexpr std::int64_t kPairWeight = std::int64_t{1} << 48;

void Pair(KindMatching& matching, std::int32_t a, std::int32_t b) {
    matching.AToB[static_cast<std::size_t>(a)] = b;
    matching.BToA[static_cast<std::size_t>(b)] = a;
}

// The records without counterpart, ascending. Written without a branch: which records are
// left follows no pattern a branch predictor could learn.
std::vector<std::int32_t> Unpaired(std::span<const std::int32_t> counterparts) {
    std::vector<std::int32_t> unpaired(counterparts.size());
    std::size_t count = 0;
    for (std::size_t record = 0; record < counterparts.size(); ++record) {
        unpaired[count] = static_cast<std::int32_t>(record);
        count += counterparts[record] < 0 ? 1 : 0;
    }
    unpaired.resize(count);
    return unpaired;
}

// Step 2: the records left unpaired whose fingerprints are equal, paired in order: per
// fingerprint, the k-th such record of A with the k-th of B. B's leftovers are chained per
// fingerprint in a table of their values, in index order; A's, in index order, each take the
// first record left in their fingerprint's chain.
void PairMovedRecords(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                      KindMatching& matching) {
    const std::vector<std::int32_t> leftInB = Unpaired(matching.BToA);
    if (leftInB.empty()) {
        return;
    }
    std::vector<std::uint64_t> valuesLeftInB(leftInB.size());
    for (std::size_t k = 0; k < leftInB.size(); ++k) {
        valuesLeftInB[k] = b[static_cast<std::size_t>(leftInB[k])];
    }
    std::vector<std::int32_t> placeOf;
    const ValueTable values(valuesLeftInB, placeOf);
    constexpr std::int32_t kNone = -1;
    std::vector<std::int32_t> firstAt(values.Places(), kNone);
    std::vector<std::int32_t> next(leftInB.size(), kNone);
    for (std::size_t k = leftInB.size(); k-- > 0;) {
        const auto place = static_cast<std::size_t>(placeOf[k]);
        next[k] = firstAt[place];
        firstAt[place] = static_cast<std::int32_t>(k);
    }
    for (const std::int32_t i : Unpaired(matching.AToB)) {
        const std::int32_t place = values.Find(a[static_cast<std::size_t>(i)]);
        if (place == ValueTable::kNowhere) {
            continue;
        }
        std::int32_t& first = firstAt[static_cast<std::size_t>(place)];
        if (first != kNone) {
            const auto k = static_cast<std::size_t>(first);
            Pair(matching, i, leftInB[k]);
            first = next[k];
        }
    }
}

// The common subsequence a later alignment starts from: the anchors that still pair equal
// fingerprints, with the gaps between them aligned again on their own. Where every anchor still
// holds and they are as many as the first alignment's, none is longer and nothing needs
// aligning; otherwise a gap between two anchors may now hold records that are the same.
std::vector<IndexPair> Realigned(const KindAnchors& anchors, std::span<const std::uint64_t> a,
                                 std::span<const std::uint64_t> b) {
    std::vector<IndexPair> kept;
    kept.reserve(anchors.Pairs.size());
    for (const IndexPair& pair : anchors.Pairs) {
        if (a[static_cast<std::size_t>(pair.A)] == b[static_cast<std::size_t>(pair.B)]) {
            kept.push_back(pair);
        }
    }
    if (kept.size() == anchors.FirstLength) {
        return kept;
    }
    std::vector<IndexPair> pairs;
    pairs.reserve(kept.size() + 16);
    IndexPair previous{-1, -1};
    const auto alignGapBefore = [&](IndexPair next) {
        // Before the first anchor previous is -1 on both sides: cast, it wraps, and one more
        // is 0.
        const std::size_t aLow = static_cast<std::size_t>(previous.A) + 1;
        const std::size_t bLow = static_cast<std::size_t>(previous.B) + 1;
        const std::span<const std::uint64_t> gapA =
            a.subspan(aLow, static_cast<std::size_t>(next.A) - aLow);
        const std::span<const std::uint64_t> gapB =
            b.subspan(bLow, static_cast<std::size_t>(next.B) - bLow);
        if (gapA.empty() || gapB.empty()) {
            return;
        }
        // Most gaps hold one record on a side: it pairs with the one record of the other side
        // that holds the same, when there is exactly one, as any common subsequence would.
        if (gapA.size() == 1 || gapB.size() == 1) {
            const std::span<const std::uint64_t> many = gapA.size() == 1 ? gapB : gapA;
            const std::uint64_t one = gapA.size() == 1 ? gapA[0] : gapB[0];
            const auto equal = std::ranges::count(many, one);
            if (equal == 0) {
                return;
            }
            if (equal == 1) {
                const auto at =
                    static_cast<std::int32_t>(std::ranges::find(many, one) - many.begin());
                pairs.push_back(gapA.size() == 1 ? IndexPair{previous.A + 1, previous.B + 1 + at}
                                                 : IndexPair{previous.A + 1 + at, previous.B + 1});
                return;
            }
        }
        // Most others are small, and most of those hold no record that is the same on both
        // sides: their common subsequence is empty, and is not searched for.
        constexpr std::size_t kSmallGap = 64;
        const auto heldByB = [&](std::uint64_t value) {
            return std::ranges::find(gapB, value) != gapB.end();
        };
        if (gapA.size() * gapB.size() <= kSmallGap && std::ranges::none_of(gapA, heldByB)) {
            return;
        }
        for (const IndexPair& pair : LongestCommonSubsequence(gapA, gapB)) {
            pairs.push_back({pair.A + previous.A + 1, pair.B + previous.B + 1});
        }
    };
    for (const IndexPair& anchor : kept) {
        alignGapBefore(anchor);
        pairs.push_back(anchor);
        previous = anchor;
    }
    alignGapBefore({static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size())});
    return pairs;
}

// The tables of one gap, kept from gap to gap so that each gap does not allocate its own.
struct GapTables {
    std::vector<std::optional<std::int64_t>> Alike;
    std::vector<std::int64_t> Best;
};

// Step 3 in one gap: the records of A and of B left between two pairs of step 1.
void PairChangedRecords(std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB,
                        const LikenessFunction& likeness, KindMatching& matching,
                        GapTables& tables) {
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
    std::vector<std::optional<std::int64_t>>& alike = tables.Alike;
    alike.assign(p * q, std::nullopt);
    for (std::size_t i = 0; i < p; ++i) {
        for (std::size_t j = 0; j < q; ++j) {
            alike[i * q + j] = likeness(gapA[i], gapB[j]);
        }
    }
    auto pairScore = [&](std::size_t i, std::size_t j) { return kPairWeight + *alike[i * q + j]; };
    // best[i][j]: the best score pairing the first i records of gapA with the first j of gapB.
    const std::size_t width = q + 1;
    std::vector<std::int64_t>& best = tables.Best;
    best.assign((p + 1) * width, 0);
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

void GapPairings::Clear(std::size_t countA) {
    gaps_.clear();
    gapStartingAt_.assign(countA, -1);
    records_.clear();
    pairs_.clear();
}

void GapPairings::Add(std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB,
                      const KindMatching& matching) {
    Gap gap{records_.size(), gapA.size(), gapB.size(), pairs_.size(), 0};
    records_.insert(records_.end(), gapA.begin(), gapA.end());
    records_.insert(records_.end(), gapB.begin(), gapB.end());
    for (const std::int32_t i : gapA) {
        const std::int32_t j = matching.AToB[static_cast<std::size_t>(i)];
        if (j >= 0) {
            pairs_.push_back({i, j});
        }
    }
    gap.PairCount = pairs_.size() - gap.PairsAt;
    gapStartingAt_[static_cast<std::size_t>(gapA.front())] =
        static_cast<std::int32_t>(gaps_.size());
    gaps_.push_back(gap);
}

std::optional<std::span<const IndexPair>> GapPairings::Find(
    std::span<const std::int32_t> gapA, std::span<const std::int32_t> gapB) const {
    const auto first = static_cast<std::size_t>(gapA.front());
    if (first >= gapStartingAt_.size() || gapStartingAt_[first] < 0) {
        return std::nullopt;
    }
    const Gap& gap = gaps_[static_cast<std::size_t>(gapStartingAt_[first])];
    const std::span<const std::int32_t> records(records_);
    if (!std::ranges::equal(records.subspan(gap.RecordsAt, gap.CountA), gapA) ||
        !std::ranges::equal(records.subspan(gap.RecordsAt + gap.CountA, gap.CountB), gapB)) {
        return std::nullopt;
    }
    return std::span<const IndexPair>(pairs_).subspan(gap.PairsAt, gap.PairCount);
}

KindMatching AlignKind(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                       const LikenessFunction& likeness, KindAnchors& anchors,
                       const LikenessKeptFunction& likenessKept) {
    if (anchors.FirstLength.has_value()) {
        anchors.Pairs = Realigned(anchors, a, b);
    } else {
        anchors.Pairs = LongestCommonSubsequence(a, b);
        anchors.FirstLength = anchors.Pairs.size();
    }
    KindMatching matching;
    matching.AToB.assign(a.size(), -1);
    matching.BToA.assign(b.size(), -1);
    for (const IndexPair& pair : anchors.Pairs) {
        Pair(matching, pair.A, pair.B);
    }
    PairMovedRecords(a, b, matching);
    std::vector<std::int32_t> gapA;
    std::vector<std::int32_t> gapB;
    GapTables tables;
    GapPairings kept = std::move(anchors.Gaps);
    anchors.Gaps.Clear(a.size());
    IndexPair previous{-1, -1};
    const IndexPair end{static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size())};
    for (std::size_t next = 0; next <= anchors.Pairs.size(); ++next) {
        // Each gap ends at an anchor, the last at the ends of both sequences. Most anchors
        // follow the one before on both sides, and leave no gap.
        const IndexPair anchor = next < anchors.Pairs.size() ? anchors.Pairs[next] : end;
        if (anchor.A - previous.A > 1 && anchor.B - previous.B > 1) {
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
            if (!gapA.empty() && !gapB.empty()) {
                // A gap of the same records whose likenesses are as they were pairs as it did.
                const auto pairedBefore =
                    likenessKept != nullptr ? kept.Find(gapA, gapB) : std::nullopt;
                if (pairedBefore.has_value() && likenessKept(gapA, gapB)) {
                    for (const IndexPair& pair : *pairedBefore) {
                        Pair(matching, pair.A, pair.B);
                    }
                } else {
                    PairChangedRecords(gapA, gapB, likeness, matching, tables);
                }
                anchors.Gaps.Add(gapA, gapB, matching);
            }
        }
        previous = anchor;
    }
    return matching;
}

KindMatching AlignKind(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                       const LikenessFunction& likeness) {
    KindAnchors fresh;
    return AlignKind(a, b, likeness, fresh);
}

}  // namespace tessary::match
