#include "diff/matched_kind_diff.h"

#include <algorithm>

namespace tessary::diff {

namespace {

// The records of one side that the other lacks, ascending.
std::vector<std::int32_t> Unpaired(const std::vector<std::int32_t>& counterparts) {
    std::vector<std::int32_t> unpaired;
    for (std::size_t at = 0; at < counterparts.size(); ++at) {
        if (counterparts[at] < 0) {
            unpaired.push_back(static_cast<std::int32_t>(at));
        }
    }
    return unpaired;
}

// Calls visit(a, fate) for every record a of A in ascending order, with FateOfA's answer. The
// changed records are met in the same order, so one cursor over them stands in for a search
// per record: the change list's walk asks this of every record more than once.
template <typename Visit>
void EachFateOfA(const MatchedKindDiff& kind, Visit visit) {
    auto changed = kind.Changed.begin();
    for (std::int32_t a = 0; a < kind.CountA(); ++a) {
        const std::int32_t b = kind.Matching.AToB.at(static_cast<std::size_t>(a));
        while (changed != kind.Changed.end() && changed->A < a) {
            ++changed;
        }
        if (b < 0) {
            visit(a, RecordFate{Fate::Deleted, -1});
        } else if (changed != kind.Changed.end() && changed->A == a) {
            visit(a, RecordFate{Fate::Changed, b});
        } else {
            visit(a, RecordFate{a == b ? Fate::Unchanged : Fate::Moved, b});
        }
    }
}

}  // namespace

RecordFate MatchedKindDiff::FateOfA(std::int32_t a) const {
    const std::int32_t b = Matching.AToB.at(static_cast<std::size_t>(a));
    if (b < 0) {
        return {Fate::Deleted, -1};
    }
    if (std::ranges::binary_search(Changed, a, {}, &ChangedRecord::A)) {
        return {Fate::Changed, b};
    }
    return {a == b ? Fate::Unchanged : Fate::Moved, b};
}

RecordFate MatchedKindDiff::FateOfB(std::int32_t b) const {
    const std::int32_t a = Matching.BToA.at(static_cast<std::size_t>(b));
    if (a < 0) {
        return {Fate::Inserted, -1};
    }
    return {FateOfA(a).What, a};
}

std::vector<std::int32_t> MatchedKindDiff::Deleted() const {
    return Unpaired(Matching.AToB);
}

std::vector<std::int32_t> MatchedKindDiff::Inserted() const {
    return Unpaired(Matching.BToA);
}

std::vector<match::IndexPair> MatchedKindDiff::Moved() const {
    std::vector<match::IndexPair> moved;
    EachFateOfA(*this, [&moved](std::int32_t a, RecordFate fate) {
        if (fate.What == Fate::Moved) {
            moved.push_back({a, fate.Partner});
        }
    });
    return moved;
}

std::int32_t MatchedKindDiff::UnchangedInPlace() const {
    std::int32_t unchanged = 0;
    EachFateOfA(*this, [&unchanged](std::int32_t /*a*/, RecordFate fate) {
        unchanged += fate.What == Fate::Unchanged ? 1 : 0;
    });
    return unchanged;
}

bool MatchedKindDiff::Any() const {
    // With every record of A unchanged in place, B holds them all and only an insertion is left.
    return UnchangedInPlace() != CountA() || CountB() != CountA();
}

}  // namespace tessary::diff
