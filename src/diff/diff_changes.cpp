/*
 * Cuts the records of a diff down to those a filter shows and groups them into runs, so that a
 * report can name a stretch of records at once. Index lists and moved pairs are filtered first and
 * then grouped by the same Runs template, which differs only in its test for what follows what. A
 * run given as a range is clipped to the filter's bounds first.
 */
#include "diff/diff_changes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <utility>

namespace tessary::dump {

namespace {

bool Consecutive(std::int32_t before, std::int32_t after) {
    return after == before + 1;
}

// Runs of items in which each follows the one before, as (first item, count).
template <class Item, class Follows>
std::vector<std::pair<Item, std::int32_t>> Runs(std::span<const Item> items, Follows follows) {
    std::vector<std::pair<Item, std::int32_t>> runs;
    for (std::size_t start = 0; start < items.size();) {
        // A run starts with one item, so the outer loop always advances. Each item is tested
        // against its direct predecessor: 3, 4, 5, 9 gives (3, 3) and (9, 1).
        std::size_t end = start + 1;
        while (end < items.size() && follows(items[end - 1], items[end])) {
            ++end;
        }
        runs.emplace_back(items[start], static_cast<std::int32_t>(end - start));
        start = end;
    }
    return runs;
}

}  // namespace

std::optional<IndexRun> ShownPart(IndexRun run, const RecordFilter& filter) {
    // Worked in 64 bits, as First + Count may exceed 32. Ten records from 10 under a filter of 12
    // to 14 give {12, 3}; a Count of 0 puts the end before the start and gives nothing.
    const std::int64_t from = std::max<std::int64_t>(run.First, filter.First);
    const std::int64_t to =
        std::min<std::int64_t>(std::int64_t{run.First} + run.Count - 1, filter.Last);
    if (to < from) {
        return std::nullopt;
    }
    return IndexRun{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from + 1)};
}

std::vector<IndexRun> ConsecutiveRuns(std::span<const std::int32_t> indexes) {
    std::vector<IndexRun> runs;
    for (const auto& [first, count] : Runs(indexes, Consecutive)) {
        runs.push_back({first, count});
    }
    return runs;
}

std::vector<IndexRun> ShownRuns(std::span<const std::int32_t> indexes, const RecordFilter& filter,
                                MapSide side, ObjectKind kind) {
    std::vector<std::int32_t> shown;
    // Filtering before grouping lets a hidden record split a run: 4, 5, 6 without 5 becomes two
    // runs of one.
    std::ranges::copy_if(indexes, std::back_inserter(shown),
                         [&](std::int32_t index) { return filter.ShowsRecord(side, kind, index); });
    return ConsecutiveRuns(shown);
}

std::vector<IndexRun> ShownRuns(IndexRun run, const RecordFilter& filter, MapSide side,
                                ObjectKind kind) {
    const std::optional<IndexRun> part = ShownPart(run, filter);
    if (!part.has_value()) {
        return {};
    }
    // With no Where set, the clipped range is the answer and no index list has to be built.
    if (filter.Where == nullptr) {
        return {*part};
    }
    std::vector<std::int32_t> indexes(static_cast<std::size_t>(part->Count));
    std::iota(indexes.begin(), indexes.end(), part->First);
    return ShownRuns(indexes, filter, side, kind);
}

std::vector<MovedRun> ShownMoves(std::span<const match::IndexPair> moved,
                                 const RecordFilter& filter, ObjectKind kind) {
    std::vector<match::IndexPair> shown;
    std::ranges::copy_if(moved, std::back_inserter(shown), [&](const match::IndexPair& pair) {
        return filter.ShowsPair(kind, pair.A, pair.B);
    });
    // Both sides must step by one, which keeps B - A constant within a run: (3, 7), (4, 8) belong
    // together, while (5, 10) starts a new run.
    const auto alike = [](const match::IndexPair& before, const match::IndexPair& after) {
        return Consecutive(before.A, after.A) && Consecutive(before.B, after.B);
    };
    std::vector<MovedRun> runs;
    for (const auto& [first, count] : Runs(std::span<const match::IndexPair>(shown), alike)) {
        runs.push_back({first, count});
    }
    return runs;
}

}  // namespace tessary::dump
