#include "match/reference_votes.h"

#include <array>

#include "match/reference_token_bits.h"

namespace tessary::match {

ReferenceVotes::ReferenceVotes(const MapDigest& a, const MapDigest& b) : b_(b) {
    // Counted first, then filled in place: two passes over every reference, no list per
    // record. Each record's count is kept one place further on, so that filling, which moves
    // every start one record on, leaves the starts where they belong.
    std::array<std::uint32_t*, kKindCount> starts{};
    for (const ObjectKind named : kAllKinds) {
        Incoming& incoming = incoming_.at(KindIndex(named));
        incoming.Start.assign(static_cast<std::size_t>(a.Kind(named).Count) + 2, 0);
        starts.at(KindIndex(named)) = incoming.Start.data();
    }
    const auto forEachReferenceToRecord = [&a](auto&& visit) {
        for (const ObjectKind holder : kAllKinds) {
            const KindDigest& digest = a.Kind(holder);
            const std::uint64_t* token = digest.Tokens.data();
            for (std::int32_t record = 0; record < digest.Count; ++record) {
                for (std::uint32_t slot = 0; slot < digest.ReferenceCount; ++slot, ++token) {
                    if (TagOf(*token) == TokenTag::Record) {
                        visit(Referrer{record, holder, slot}, KindIndexOf(*token),
                              static_cast<std::size_t>(IndexOf(*token)));
                    }
                }
            }
        }
    };
    forEachReferenceToRecord([&starts](const Referrer&, std::size_t named, std::size_t index) {
        ++starts[named][index + 2];
    });
    std::array<Referrer*, kKindCount> referrers{};
    for (const ObjectKind named : kAllKinds) {
        Incoming& incoming = incoming_.at(KindIndex(named));
        for (std::size_t record = 2; record < incoming.Start.size(); ++record) {
            incoming.Start[record] += incoming.Start[record - 1];
        }
        incoming.Referrers.resize(incoming.Start.back());
        referrers.at(KindIndex(named)) = incoming.Referrers.data();
    }
    forEachReferenceToRecord(
        [&starts, &referrers](const Referrer& referrer, std::size_t named, std::size_t index) {
            referrers[named][starts[named][index + 1]++] = referrer;
        });
    for (Incoming& incoming : incoming_) {
        incoming.Start.pop_back();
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
