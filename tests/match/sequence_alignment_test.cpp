#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "match/sequence_alignment.h"

namespace {

using tessary::match::IndexPair;
using tessary::match::LongestCommonSubsequence;

std::vector<std::uint64_t> Letters(const std::string& text) {
    return {text.begin(), text.end()};
}

// The length of a longest common subsequence, by the textbook table.
std::size_t LcsLength(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    std::vector<std::vector<std::size_t>> table(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                               : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

// Pairs of equal elements, strictly ascending on both sides.
void ExpectCommonSubsequence(const std::vector<std::uint64_t>& a,
                             const std::vector<std::uint64_t>& b,
                             const std::vector<IndexPair>& pairs) {
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        ASSERT_GE(pairs[k].A, 0);
        ASSERT_LT(static_cast<std::size_t>(pairs[k].A), a.size());
        ASSERT_GE(pairs[k].B, 0);
        ASSERT_LT(static_cast<std::size_t>(pairs[k].B), b.size());
        EXPECT_EQ(a[static_cast<std::size_t>(pairs[k].A)], b[static_cast<std::size_t>(pairs[k].B)])
            << "pair " << k;
        if (k > 0) {
            EXPECT_LT(pairs[k - 1].A, pairs[k].A) << "pair " << k;
            EXPECT_LT(pairs[k - 1].B, pairs[k].B) << "pair " << k;
        }
    }
}

struct AlignmentCase {
    const char* a;
    const char* b;
    std::vector<IndexPair> pairs;
};

// Cases whose longest common subsequence is the only one, so the pairs are known exactly.
TEST(LongestCommonSubsequence, PairsExactlyTheRecordsThatStay) {
    const std::vector<AlignmentCase> cases = {
        {"", "", {}},
        {"abc", "", {}},
        {"", "abc", {}},
        {"abc", "abc", {{0, 0}, {1, 1}, {2, 2}}},
        {"abc", "xyz", {}},
        // One inserted in the middle: everything after it moves by one.
        {"abcdef", "abcXdef", {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}}},
        // One deleted from the middle.
        {"abcdef", "abdef", {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {5, 4}}},
        // Appended, and taken from the front.
        {"abc", "abcde", {{0, 0}, {1, 1}, {2, 2}}},
        {"abcde", "cde", {{2, 0}, {3, 1}, {4, 2}}},
        // One changed: neither paired with the other.
        {"abcde", "abXde", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}},
        // Edits at both ends and in the middle at once.
        {"Xbcdefgh", "bcdYefghZ", {{1, 0}, {2, 1}, {3, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(LongestCommonSubsequence(Letters(c.a), Letters(c.b)), c.pairs);
    }
}

// Random sequences over small alphabets, so that elements repeat and many common subsequences
// compete: the pairs found are always a common subsequence as long as the longest.
TEST(LongestCommonSubsequence, IsAsLongAsTheLongestOnRandomSequences) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        const auto alphabet = static_cast<std::uint64_t>(1 + round % 6);
        std::uniform_int_distribution<std::uint64_t> letter(0, alphabet);
        std::uniform_int_distribution<int> length(0, 60);
        std::vector<std::uint64_t> a(static_cast<std::size_t>(length(random)));
        std::vector<std::uint64_t> b(static_cast<std::size_t>(length(random)));
        std::ranges::generate(a, [&] { return letter(random); });
        std::ranges::generate(b, [&] { return letter(random); });
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<IndexPair> pairs = LongestCommonSubsequence(a, b);
        ExpectCommonSubsequence(a, b, pairs);
        EXPECT_EQ(pairs.size(), LcsLength(a, b));
    }
}

// A long sequence with scattered edits, as two versions of a map's records are: the pairs
// leave exactly the edited elements out.
TEST(LongestCommonSubsequence, LeavesOutExactlyTheScatteredEdits) {
    std::vector<std::uint64_t> a(5000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = i;
    }
    std::vector<std::uint64_t> b;
    std::size_t removed = 0;
    std::size_t added = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i % 97 == 13) {
            b.push_back(100000 + i);  // inserted before a[i]
            ++added;
        }
        if (i % 89 == 40) {
            ++removed;  // deleted
            continue;
        }
        b.push_back(a[i]);
    }
    const std::vector<IndexPair> pairs = LongestCommonSubsequence(a, b);
    ExpectCommonSubsequence(a, b, pairs);
    EXPECT_EQ(pairs.size(), a.size() - removed);
    EXPECT_EQ(b.size(), a.size() - removed + added);
}

}  // namespace
