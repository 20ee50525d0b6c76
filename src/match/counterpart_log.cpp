/*
 * Records which counterparts changed between two matchings, then works out which records of one
 * kind those changes can affect. For A the constructor spreads each change along references in
 * both directions and stores a flag per record. For B it only flags the changed records, and InB
 * follows a record's references when asked.
 */
#include "match/counterpart_log.h"

#include "match/reference_token_bits.h"

namespace tessary::match {

// A moved pair logs several records: if A's 3 goes from B's 5 to a free 7, A's 3 and B's 5 and 7
// are logged. before must be at least as long as after on both sides.
void CounterpartLog::Log(ObjectKind kind, const KindMatching& before, const KindMatching& after) {
    for (std::size_t i = 0; i < after.AToB.size(); ++i) {
        if (before.AToB[i] != after.AToB[i]) {
            changes_.push_back({MapSide::A, kind, static_cast<std::int32_t>(i)});
        }
    }
    for (std::size_t j = 0; j < after.BToA.size(); ++j) {
        if (before.BToA[j] != after.BToA[j]) {
            changes_.push_back({MapSide::B, kind, static_cast<std::int32_t>(j)});
        }
    }
}

AlteredRecords::AlteredRecords(ObjectKind kind, std::span<const CounterpartLog::Change> changes,
                               const MapDigest& a, const MapDigest& b,
                               const ReferenceVotes& referrers)
    : kind_(kind), b_(b), alteredInA_(static_cast<std::size_t>(a.Kind(kind).Count), 0) {
    // Flags cover each kind, since a record of kind may refer to records of other kinds.
    for (const ObjectKind other : kAllKinds) {
        changedInB_.at(KindIndex(other)).assign(static_cast<std::size_t>(b.Kind(other).Count), 0);
    }
    const auto alter = [&](std::int32_t record) {
        alteredInA_[static_cast<std::size_t>(record)] = 1;
    };
    for (const CounterpartLog::Change& change : changes) {
        if (change.Side == MapSide::B) {
            changedInB_.at(KindIndex(change.Kind))[static_cast<std::size_t>(change.Record)] = 1;
            continue;
        }
        if (change.Kind == kind) {
            alter(change.Record);
        }
        // Incoming references: holders of this kind that name the changed record.
        referrers.ForEachReferrer(change.Kind, change.Record,
                                  [&](ObjectKind holder, std::int32_t record) {
                                      if (holder == kind) {
                                          alter(record);
                                      }
                                  });
        // Outgoing references: records of this kind that the changed record names.
        const KindDigest& holder = a.Kind(change.Kind);
        for (std::size_t slot = 0; slot < holder.ReferenceCount; ++slot) {
            const std::uint64_t token = holder.Token(change.Record, slot);
            if (TagOf(token) == TokenTag::Record && KindOf(token) == kind) {
                alter(IndexOf(token));
            }
        }
    }
}

bool AlteredRecords::InB(std::int32_t record) const {
    const KindDigest& digest = b_.Kind(kind_);
    for (std::size_t slot = 0; slot < digest.ReferenceCount; ++slot) {
        const std::uint64_t token = digest.Token(record, slot);
        // The tag is tested first because only a Record token's index is used to look up a flag.
        if (TagOf(token) == TokenTag::Record &&
            changedInB_[KindIndexOf(token)][static_cast<std::size_t>(IndexOf(token))] != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace tessary::match
