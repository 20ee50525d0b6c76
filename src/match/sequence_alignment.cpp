#include "match/sequence_alignment.h"

#include "match/value_table.h"

namespace tessary::match {

namespace {

// Aligns ranges of two sequences, appending the pairs it finds in ascending order.
class Aligner {
  public:
    Aligner(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
            std::vector<IndexPair>& pairs)
        : a_(a), b_(b), pairs_(pairs) {}

    // Aligns a[aLow, aHigh) with b[bLow, bHigh).
    void Align(std::int32_t aLow, std::int32_t aHigh, std::int32_t bLow, std::int32_t bHigh) {
        while (aLow < aHigh && bLow < bHigh && a_[Index(aLow)] == b_[Index(bLow)]) {
            pairs_.push_back({aLow, bLow});
            ++aLow;
            ++bLow;
        }
        std::int32_t suffix = 0;
        while (aLow < aHigh - suffix && bLow < bHigh - suffix &&
               a_[Index(aHigh - 1 - suffix)] == b_[Index(bHigh - 1 - suffix)]) {
            ++suffix;
        }
        if (aLow < aHigh - suffix && bLow < bHigh - suffix) {
            Bisect(aLow, aHigh - suffix, bLow, bHigh - suffix);
        }
        for (std::int32_t k = suffix; k > 0; --k) {
            pairs_.push_back({aHigh - k, bHigh - k});
        }
    }

  private:
    static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }

    // Finds where the furthest-reaching paths from the start and from the end of two ranges
    // first overlap, a point on an optimal path, and aligns the parts on either side of it.
    // Both ranges are non-empty and differ in their first and in their last elements, so an
    // optimal path takes at least two edits and the paths cannot meet before each has taken
    // one: each part needs fewer edits than the whole, which ends the recursion after about
    // log D levels.
    void Bisect(std::int32_t aLow, std::int32_t aHigh, std::int32_t bLow, std::int32_t bHigh) {
        const std::int32_t n = aHigh - aLow;
        const std::int32_t m = bHigh - bLow;
        const std::int32_t maxD = (n + m + 1) / 2;
        const std::int32_t offset = maxD;
        // Diagonals -maxD..maxD, and the diagonal above the highest that a step reads (the
        // start below, diagonal 1 when maxD is 1).
        const std::int32_t length = 2 * maxD + 2;
        // forward[offset + k]: the furthest x reached on diagonal k = x - y from the start;
        // backward[offset + k]: the same from the end, x and y counted backwards.
        std::vector<std::int32_t> forward(Index(length), -1);
        std::vector<std::int32_t> backward(Index(length), -1);
        forward[Index(offset + 1)] = 0;
        backward[Index(offset + 1)] = 0;
        const std::int32_t delta = n - m;
        // With an odd delta the paths meet on a forward step, with an even one on a backward
        // step.
        const bool forwardMeets = delta % 2 != 0;
        std::int32_t forwardStart = 0;
        std::int32_t forwardEnd = 0;
        std::int32_t backwardStart = 0;
        std::int32_t backwardEnd = 0;
        auto sameForward = [&](std::int32_t x, std::int32_t y) {
            return a_[Index(aLow + x)] == b_[Index(bLow + y)];
        };
        auto sameBackward = [&](std::int32_t x, std::int32_t y) {
            return a_[Index(aHigh - 1 - x)] == b_[Index(bHigh - 1 - y)];
        };
        for (std::int32_t d = 0; d < maxD; ++d) {
            for (std::int32_t k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
                const std::int32_t at = offset + k;
                std::int32_t x =
                    (k == -d || (k != d && forward[Index(at - 1)] < forward[Index(at + 1)]))
                        ? forward[Index(at + 1)]
                        : forward[Index(at - 1)] + 1;
                std::int32_t y = x - k;
                while (x < n && y < m && sameForward(x, y)) {
                    ++x;
                    ++y;
                }
                forward[Index(at)] = x;
                if (x > n) {
                    forwardEnd += 2;  // ran off the right edge
                } else if (y > m) {
                    forwardStart += 2;  // ran off the bottom edge
                } else if (forwardMeets) {
                    const std::int32_t backAt = offset + delta - k;
                    if (backAt >= 0 && backAt < length && backward[Index(backAt)] != -1 &&
                        x >= n - backward[Index(backAt)]) {
                        Split(aLow, aHigh, bLow, bHigh, x, y);
                        return;
                    }
                }
            }
            for (std::int32_t k = -d + backwardStart; k <= d - backwardEnd; k += 2) {
                const std::int32_t at = offset + k;
                std::int32_t x =
                    (k == -d || (k != d && backward[Index(at - 1)] < backward[Index(at + 1)]))
                        ? backward[Index(at + 1)]
                        : backward[Index(at - 1)] + 1;
                std::int32_t y = x - k;
                while (x < n && y < m && sameBackward(x, y)) {
                    ++x;
                    ++y;
                }
                backward[Index(at)] = x;
                if (x > n) {
                    backwardEnd += 2;
                } else if (y > m) {
                    backwardStart += 2;
                } else if (!forwardMeets) {
                    const std::int32_t forwardAt = offset + delta - k;
                    if (forwardAt >= 0 && forwardAt < length && forward[Index(forwardAt)] != -1) {
                        const std::int32_t forwardX = forward[Index(forwardAt)];
                        const std::int32_t forwardY = offset + forwardX - forwardAt;
                        if (forwardX >= n - x) {
                            Split(aLow, aHigh, bLow, bHigh, forwardX, forwardY);
                            return;
                        }
                    }
                }
            }
        }
        // No element in common: nothing to pair.
    }

    void Split(std::int32_t aLow, std::int32_t aHigh, std::int32_t bLow, std::int32_t bHigh,
               std::int32_t x, std::int32_t y) {
        Align(aLow, aLow + x, bLow, bLow + y);
        Align(aLow + x, aHigh, bLow + y, bHigh);
    }

    std::span<const std::uint64_t> a_;
    std::span<const std::uint64_t> b_;
    std::vector<IndexPair>& pairs_;
};

// The elements of a sequence that another holds too, with their places in the sequence.
struct Shared {
    std::vector<std::uint64_t> Values;
    std::vector<std::int32_t> Places;

    void Reserve(std::size_t size) {
        Values.reserve(size);
        Places.reserve(size);
    }
    void Add(std::uint64_t value, std::size_t place) {
        Values.push_back(value);
        Places.push_back(static_cast<std::int32_t>(place));
    }
};

}  // namespace

std::vector<IndexPair> LongestCommonSubsequence(std::span<const std::uint64_t> a,
                                                std::span<const std::uint64_t> b) {
    // An element that the other sequence does not hold can be in no common subsequence, so
    // the elements both hold are aligned on their own: the same pairs, but an edited record no
    // longer counts among the D unpaired elements that the search's cost grows with.
    //
    // One table of b's values answers both ways: a's elements that find their value in it,
    // and b's elements whose place one of a's elements found.
    std::vector<std::int32_t> placeInB;
    const ValueTable valuesOfB(b, placeInB);
    std::vector<std::uint8_t> found(valuesOfB.Places(), 0);
    Shared sharedA;
    sharedA.Reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::int32_t place = valuesOfB.Find(a[i]);
        if (place != ValueTable::kNowhere) {
            found[static_cast<std::size_t>(place)] = 1;
            sharedA.Add(a[i], i);
        }
    }
    Shared sharedB;
    sharedB.Reserve(b.size());
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (found[static_cast<std::size_t>(placeInB[j])] != 0) {
            sharedB.Add(b[j], j);
        }
    }
    std::vector<IndexPair> pairs;
    Aligner aligner(sharedA.Values, sharedB.Values, pairs);
    aligner.Align(0, static_cast<std::int32_t>(sharedA.Values.size()), 0,
                  static_cast<std::int32_t>(sharedB.Values.size()));
    for (IndexPair& pair : pairs) {
        pair = {sharedA.Places[static_cast<std::size_t>(pair.A)],
                sharedB.Places[static_cast<std::size_t>(pair.B)]};
    }
    return pairs;
}

}  // namespace tessary::match
