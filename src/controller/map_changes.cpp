/*
 * Turns a matched diff into two index tables per kind, A to B and B to A, so that finding a
 * partner is a plain lookup. The constructor links changed pairs, then moved ones, and last pairs
 * up what the diff doesn't mention; -1 stands for no partner. ChangeOf builds on PartnerOf and on
 * a flag per record of A.
 */
#include "controller/map_changes.h"

#include <algorithm>

namespace tessary {

MapChanges::MapChanges(const diff::MatchedMapDiff& diff) {
    for (const ObjectKind kind : kAllKinds) {
        const diff::MatchedKindDiff& kindDiff = diff.Kind(kind);
        // A negative count is taken as 0, since the cast would otherwise turn it into an enormous
        // table size.
        const auto countA = static_cast<std::size_t>(std::max(kindDiff.CountA, 0));
        const auto countB = static_cast<std::size_t>(std::max(kindDiff.CountB, 0));
        std::vector<std::int32_t>& aToB = aToB_.at(KindIndex(kind));
        std::vector<std::int32_t>& bToA = bToA_.at(KindIndex(kind));
        aToB.assign(countA, -1);
        bToA.assign(countB, -1);
        // Writes both directions or neither: a pair with either index outside its map is left out
        // of the tables.
        const auto link = [&](std::int32_t a, std::int32_t b) {
            if (a >= 0 && b >= 0 && static_cast<std::size_t>(a) < countA &&
                static_cast<std::size_t>(b) < countB) {
                aToB[static_cast<std::size_t>(a)] = b;
                bToA[static_cast<std::size_t>(b)] = a;
            }
        };
        std::vector<bool>& changedInA = changedInA_.at(KindIndex(kind));
        changedInA.assign(countA, false);
        for (const diff::ChangedRecord& changed : kindDiff.Changed) {
            link(changed.A, changed.B);
            changed_.push_back({kind, changed.A, changed.B});
            if (changed.A >= 0 && static_cast<std::size_t>(changed.A) < countA) {
                changedInA[static_cast<std::size_t>(changed.A)] = true;
            }
        }
        // Moved pairs set no flag in changedInA, so ChangeOf reports them as Unchanged unless they
        // are also listed as changed.
        for (const match::IndexPair& moved : kindDiff.Moved) {
            link(moved.A, moved.B);
        }
        // What the diff does not list stands unchanged at its own index in both maps.
        std::vector<bool> listedA(countA);
        std::vector<bool> listedB(countB);
        const auto mark = [](std::vector<bool>& listed, std::int32_t index) {
            if (index >= 0 && static_cast<std::size_t>(index) < listed.size()) {
                listed[static_cast<std::size_t>(index)] = true;
            }
        };
        for (const std::int32_t a : kindDiff.Deleted) {
            mark(listedA, a);
        }
        for (const std::int32_t b : kindDiff.Inserted) {
            mark(listedB, b);
        }
        // Must run after the links above, because an entry still at -1 is what marks a record as
        // unpaired. With 5 records in A, 4 in B and only A's record 4 listed, as deleted, indexes
        // 0 to 3 are linked to themselves and 4 keeps -1.
        for (std::size_t at = 0; at < std::min(countA, countB); ++at) {
            if (!listedA[at] && !listedB[at] && aToB[at] < 0 && bToA[at] < 0) {
                link(static_cast<std::int32_t>(at), static_cast<std::int32_t>(at));
            }
        }
    }
}

std::optional<scene::RecordRef> MapChanges::PartnerOf(const scene::RecordRef& record) const {
    if (!record.Names() || record.index < 0 || record.side == scene::MapSide::Only) {
        return std::nullopt;
    }
    const bool fromA = record.side == scene::MapSide::A;
    const std::vector<std::int32_t>& table = (fromA ? aToB_ : bToA_).at(KindIndex(record.kind));
    const auto at = static_cast<std::size_t>(record.index);
    if (at >= table.size() || table[at] < 0) {
        return std::nullopt;
    }
    return scene::RecordRef{record.kind, table[at], fromA ? scene::MapSide::B : scene::MapSide::A};
}

MapChanges::Change MapChanges::ChangeOf(const scene::RecordRef& record) const {
    const std::optional<scene::RecordRef> partner = PartnerOf(record);
    if (!partner) {
        // Without a partner only the side decides, so a reference of side Only comes out as
        // Inserted.
        return record.side == scene::MapSide::A ? Change::Deleted : Change::Inserted;
    }
    // The flags are kept by A's index, so a record of B is looked up through its partner: for a
    // changed pair A 3, B 5, asking about B 5 reads flag 3.
    const std::int32_t inA = record.side == scene::MapSide::A ? record.index : partner->index;
    const std::vector<bool>& changedInA = changedInA_.at(KindIndex(record.kind));
    return changedInA.at(static_cast<std::size_t>(inA)) ? Change::Changed : Change::Unchanged;
}

}  // namespace tessary
