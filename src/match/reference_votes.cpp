#include "match/reference_votes.h"

#include "match/reference_token_bits.h"

namespace tessary::match {

ReferenceVotes::ReferenceVotes(const MapDigest& a, const MapDigest& b) : b_(b) {
    // Counted first, then filled in place: one pass over every reference, no list per record.
    for (const ObjectKind named : kAllKinds) {
        incoming_.at(KindIndex(named))
            .Start.assign(static_cast<std::size_t>(a.Kind(named).Count) + 1, 0);
    }
    for (const ObjectKind holder : kAllKinds) {
        for (const KindDigest::RecordReference& reference : a.Kind(holder).RecordReferences) {
            ++incoming_.at(KindIndex(reference.Kind))
                  .Start[static_cast<std::size_t>(reference.Index) + 1];
        }
    }
    for (Incoming& incoming : incoming_) {
        for (std::size_t record = 1; record < incoming.Start.size(); ++record) {
            incoming.Start[record] += incoming.Start[record - 1];
        }
        incoming.Referrers.resize(incoming.Start.empty() ? 0 : incoming.Start.back());
    }
    std::array<std::vector<std::uint32_t>, kKindCount> filled;
    for (const ObjectKind named : kAllKinds) {
        const Incoming& incoming = incoming_.at(KindIndex(named));
        filled.at(KindIndex(named)).assign(incoming.Start.begin(), incoming.Start.end());
    }
    for (const ObjectKind holder : kAllKinds) {
        const KindDigest& digest = a.Kind(holder);
        for (std::int32_t record = 0; record < digest.Count; ++record) {
            const auto at = static_cast<std::size_t>(record);
            for (std::uint32_t cell = digest.RecordReferenceStart[at];
                 cell < digest.RecordReferenceStart[at + 1]; ++cell) {
                const KindDigest::RecordReference& reference = digest.RecordReferences[cell];
                const auto named = KindIndex(reference.Kind);
                std::uint32_t& next = filled.at(named)[static_cast<std::size_t>(reference.Index)];
                incoming_.at(named).Referrers[next++] = {record, holder, reference.Slot};
            }
        }
    }
}

std::int32_t ReferenceVotes::Votes(ObjectKind kind, std::int32_t a, std::int32_t b,
                                   const MapMatching& matching) const {
    const Incoming& incoming = incoming_.at(KindIndex(kind));
    const auto at = static_cast<std::size_t>(a);
    const std::uint64_t namingB = PackToken(TokenTag::Record, kind, b);
    std::int32_t votes = 0;
    for (std::uint32_t cell = incoming.Start[at]; cell < incoming.Start[at + 1]; ++cell) {
        const Referrer& referrer = incoming.Referrers[cell];
        const std::vector<std::int32_t>& counterparts = matching.Kind(referrer.Kind).AToB;
        const auto holder = static_cast<std::size_t>(referrer.Record);
        const std::int32_t counterpart = holder < counterparts.size() ? counterparts[holder] : -1;
        if (counterpart >= 0 &&
            b_.Kind(referrer.Kind).Token(counterpart, referrer.Slot) == namingB) {
            ++votes;
        }
    }
    return votes;
}

}  // namespace tessary::match
