#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "match/kind_alignment.h"

namespace {

using tessary::match::AlignKind;
using tessary::match::KindAnchors;
using tessary::match::KindMatching;
using tessary::match::kMaxGapPairs;
using tessary::match::LikenessFunction;
using tessary::match::LikenessKeptFunction;

// Records stand for themselves by their fingerprints; likeness comes from a table, and pairs
// not in it are too unlike.
LikenessFunction FromTable(std::map<std::pair<int, int>, int> table) {
    return
        [table = std::move(table)](std::int32_t a, std::int32_t b) -> std::optional<std::int64_t> {
            const auto found = table.find({a, b});
            if (found == table.end()) {
                return std::nullopt;
            }
            return found->second;
        };
}

struct AlignmentCase {
    std::string name;
    std::vector<std::uint64_t> a;
    std::vector<std::uint64_t> b;
    std::map<std::pair<int, int>, int> likeness;
    std::vector<std::int32_t> aToB;
};

TEST(AlignKind, PairsRecordsThatStayMoveOrChange) {
    const std::vector<AlignmentCase> cases = {
        {"identical", {1, 2, 3}, {1, 2, 3}, {}, {0, 1, 2}},
        {"inserted in the middle", {1, 2, 3, 4}, {1, 2, 9, 3, 4}, {}, {0, 1, 3, 4}},
        {"deleted from the middle", {1, 2, 3, 4}, {1, 3, 4}, {}, {0, -1, 1, 2}},
        // Two records swapped: one stays in order, the other is found by its fingerprint.
        {"swapped", {1, 2, 3, 4, 5}, {1, 4, 3, 2, 5}, {}, {0, 3, 2, 1, 4}},
        {"moved to the end", {1, 2, 3, 4}, {2, 3, 4, 1}, {}, {3, 0, 1, 2}},
        // A changed record, alike enough, stays paired with its new version.
        {"changed", {1, 2, 3}, {1, 7, 3}, {{{1, 1}, 5}}, {0, 1, 2}},
        {"too unlike to be changed", {1, 2, 3}, {1, 7, 3}, {}, {0, -1, 2}},
        // Of two candidates in a gap the more alike wins, whichever comes first.
        {"the more alike of two", {1, 2, 9}, {1, 7, 8, 9}, {{{1, 1}, 3}, {{1, 2}, 5}}, {0, 2, 3}},
        {"the more alike, first", {1, 2, 9}, {1, 7, 8, 9}, {{{1, 1}, 5}, {{1, 2}, 3}}, {0, 1, 3}},
        // As many changed pairs as a gap holds, in order, before likeness.
        {"as many pairs as can be",
         {1, 2, 3, 9},
         {1, 5, 6, 9},
         {{{1, 1}, 1}, {{2, 2}, 1}, {{1, 2}, 9}},
         {0, 1, 2, 3}},
        // A changed pair never crosses a record that stayed.
        {"gaps stay apart", {1, 2, 3, 4}, {5, 1, 3, 4}, {{{1, 0}, 9}}, {1, -1, 2, 3}},
        {"a changed record after an insertion",
         {1, 2, 3, 4},
         {1, 9, 2, 8, 4},
         {{{2, 3}, 5}},
         {0, 2, 3, 4}},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KindMatching matching = AlignKind(c.a, c.b, FromTable(c.likeness));
        EXPECT_EQ(matching.AToB, c.aToB);
        // BToA is AToB's inverse.
        ASSERT_EQ(matching.BToA.size(), c.b.size());
        for (std::size_t j = 0; j < c.b.size(); ++j) {
            const std::int32_t i = matching.BToA[j];
            if (i >= 0) {
                EXPECT_EQ(matching.AToB.at(static_cast<std::size_t>(i)),
                          static_cast<std::int32_t>(j));
            } else {
                EXPECT_EQ(std::ranges::count(matching.AToB, static_cast<std::int32_t>(j)), 0);
            }
        }
    }
}

// A later alignment reads finer fingerprints (references resolved) than the first: the anchors
// whose records still hold the same stay, and only the gaps between them are aligned again.
TEST(AlignKind, ALaterAlignmentAlignsAgainOnlyWhereAnAnchorNoLongerHolds) {
    struct LaterCase {
        std::string name;
        std::vector<std::uint64_t> firstA;
        std::vector<std::uint64_t> firstB;
        std::vector<std::uint64_t> laterA;
        std::vector<std::uint64_t> laterB;
        std::vector<std::int32_t> aToB;
        std::map<std::pair<int, int>, int> likeness{};
    };
    const std::vector<LaterCase> cases = {
        {"every anchor holds", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 1, 2}},
        // The first alignment paired two records that only looked alike; finer, the gap the
        // broken pair leaves holds the record's true counterpart after an insertion.
        {"one record against two", {1, 5, 3}, {1, 5, 6, 3}, {1, 50, 3}, {1, 51, 50, 3}, {0, 2, 3}},
        // Two records that looked alike were paired in order, but had swapped.
        {"swapped", {1, 2, 2, 3}, {1, 2, 2, 3}, {1, 20, 21, 3}, {1, 21, 20, 3}, {0, 2, 1, 3}},
        {"no longer alike", {1, 2, 3}, {1, 2, 3}, {1, 20, 3}, {1, 21, 3}, {0, -1, 2}},
        // The record found again in the gap stays, and a changed pair does not cross it.
        {"a pair found again splits the gap",
         {1, 5, 6, 3},
         {1, 5, 6, 3},
         {1, 50, 60, 3},
         {1, 60, 51, 3},
         {0, -1, 1, 3},
         {{{1, 2}, 5}}},
    };
    for (const LaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        KindAnchors anchors;
        const KindMatching first = AlignKind(c.firstA, c.firstB, FromTable(c.likeness), anchors);
        EXPECT_EQ(first.AToB.size(), c.firstA.size());
        const KindMatching later = AlignKind(c.laterA, c.laterB, FromTable(c.likeness), anchors);
        EXPECT_EQ(later.AToB, c.aToB);
        // Afresh, the finer fingerprints align the same.
        EXPECT_EQ(AlignKind(c.laterA, c.laterB, FromTable(c.likeness)).AToB, c.aToB);
    }
}

// A later alignment asks whether the likenesses in each gap are as they were: a gap of the same
// records whose likenesses are kept gets the pairs it got, without asking for one; any other is
// paired again.
TEST(AlignKind, ALaterAlignmentPairsAGapAsBeforeWhereItsLikenessesAreKept) {
    const std::vector<std::uint64_t> a = {1, 2, 9};
    const std::vector<std::uint64_t> b = {1, 7, 8, 9};
    const std::vector<std::int32_t> firstAToB = {0, 2, 3};
    const std::vector<std::int32_t> laterAToB = {0, 1, 3};
    KindAnchors anchors;
    ASSERT_EQ(AlignKind(a, b, FromTable({{{1, 1}, 3}, {{1, 2}, 5}}), anchors).AToB, firstAToB);

    int asked = 0;
    const LikenessFunction later = [&](std::int32_t i, std::int32_t j) {
        ++asked;
        return FromTable({{{1, 1}, 5}, {{1, 2}, 3}})(i, j);
    };
    std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> gapsShown;
    const auto keptWhen = [&](bool kept) -> LikenessKeptFunction {
        return [&gapsShown, kept](std::span<const std::int32_t> gapA,
                                  std::span<const std::int32_t> gapB) {
            gapsShown.emplace_back(std::vector<std::int32_t>(gapA.begin(), gapA.end()),
                                   std::vector<std::int32_t>(gapB.begin(), gapB.end()));
            return kept;
        };
    };
    EXPECT_EQ(AlignKind(a, b, later, anchors, keptWhen(true)).AToB, firstAToB);
    EXPECT_EQ(asked, 0);
    const std::vector<std::int32_t> gapA = {1};
    const std::vector<std::int32_t> gapB = {1, 2};
    ASSERT_EQ(gapsShown.size(), 1U);
    EXPECT_EQ(gapsShown[0].first, gapA);
    EXPECT_EQ(gapsShown[0].second, gapB);

    EXPECT_EQ(AlignKind(a, b, later, anchors, keptWhen(false)).AToB, laterAToB);
    EXPECT_GT(asked, 0);
    // Kept again, the gap gets the pairs it got last.
    asked = 0;
    EXPECT_EQ(AlignKind(a, b, later, anchors, keptWhen(true)).AToB, laterAToB);
    EXPECT_EQ(asked, 0);

    // A gap that holds other records than the gap of the last alignment is paired again,
    // whatever is said of its likenesses: here a record of it is found again in B.
    KindAnchors found;
    const std::vector<std::uint64_t> wider = {1, 2, 3, 9};
    ASSERT_EQ(AlignKind(wider, b, FromTable({{{1, 1}, 1}, {{2, 2}, 1}}), found).AToB,
              (std::vector<std::int32_t>{0, 1, 2, 3}));
    const std::vector<std::uint64_t> foundAgain = {1, 2, 8, 9};
    asked = 0;
    EXPECT_EQ(AlignKind(foundAgain, b, later, found, keptWhen(true)).AToB,
              (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_GT(asked, 0);
}

// A gap too large to search pairs its records by their places in it.
TEST(AlignKind, PairsALargeGapByPosition) {
    const int size = 200;
    ASSERT_GT(static_cast<std::int64_t>(size) * size, kMaxGapPairs);
    std::vector<std::uint64_t> a;
    std::vector<std::uint64_t> b;
    for (int i = 0; i < size; ++i) {
        a.push_back(static_cast<std::uint64_t>(i));
        b.push_back(static_cast<std::uint64_t>(1000 + i));
    }
    const LikenessFunction alikeWhenEven = [](std::int32_t i,
                                              std::int32_t j) -> std::optional<std::int64_t> {
        return (i + j) % 2 == 0 ? std::optional<std::int64_t>(1) : std::nullopt;
    };
    const KindMatching matching = AlignKind(a, b, alikeWhenEven);
    for (int i = 0; i < size; ++i) {
        EXPECT_EQ(matching.AToB[static_cast<std::size_t>(i)], i) << "record " << i;
    }
}

}  // namespace
