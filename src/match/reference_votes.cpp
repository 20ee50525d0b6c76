/*
 * Counts the references that back a candidate pair. The constructor walks A's digest once and
 * threads the references to each record into a linked list within one flat array. Votes follows
 * one such list, reading holders through the matching it is given, so the lists outlast changes to
 * the matching.
 */
#include "match/reference_votes.h"

#include <array>

#include "match/reference_token_bits.h"

namespace tessary::match {

ReferenceVotes::ReferenceVotes(const MapDigest& a, const MapDigest& b) : b_(b) {
    std::size_t references = 0;
    for (const ObjectKind kind : kAllKinds) {
        lastTo_.at(KindIndex(kind)).assign(static_cast<std::size_t>(a.Kind(kind).Count), kNone);
        references += a.Kind(kind).RecordReferenceCount;
    }
    // Sized up front because the loop below writes by number without growing the array, so the
    // counts must cover every Record token.
    references_.resize(references);
    auto number = std::int32_t{0};
    for (const ObjectKind holder : kAllKinds) {
        const KindDigest& digest = a.Kind(holder);
        const std::uint64_t* token = digest.Tokens.data();
        for (std::int32_t record = 0; record < digest.Count; ++record) {
            for (std::size_t slot = 0; slot < digest.ReferenceCount; ++slot, ++token) {
                if (TagOf(*token) != TokenTag::Record) {
                    continue;
                }
                std::int32_t& last =
                    lastTo_[KindIndexOf(*token)][static_cast<std::size_t>(IndexOf(*token))];
                // The old head is saved as Earlier before this number replaces it: if references 0
                // and 3 name one record, its list runs 3, 0, kNone.
                references_[static_cast<std::size_t>(number)] = {
                    last, static_cast<std::uint16_t>(record),
                    static_cast<std::uint8_t>(KindIndex(holder)), static_cast<std::uint8_t>(slot)};
                last = number++;
            }
        }
    }
}

std::int32_t ReferenceVotes::Votes(ObjectKind kind, std::int32_t a, std::int32_t b,
                                   const MapMatching& matching) const {
    // Tokens in B's digest carry B's own indices, so one comparison checks tag, kind and index.
    const std::uint64_t namingB = PackToken(TokenTag::Record, kind, b);
    std::int32_t votes = 0;
    for (std::int32_t number = lastTo_.at(KindIndex(kind))[static_cast<std::size_t>(a)];
         number != kNone;) {
        const Reference& reference = references_[static_cast<std::size_t>(number)];
        const std::vector<std::int32_t>& counterparts = matching.Kinds.at(reference.Holder).AToB;
        const std::size_t record = reference.Record;
        // A holder beyond the end of AToB counts as unpaired.
        const std::int32_t counterpart = record < counterparts.size() ? counterparts[record] : -1;
        if (counterpart >= 0 &&
            b_.Kind(KindAt(reference.Holder)).Token(counterpart, reference.Slot) == namingB) {
            ++votes;
        }
        number = reference.Earlier;
    }
    return votes;
}

}  // namespace tessary::match
