#include "match/reference_votes.h"

#include <algorithm>
#include <array>

#include "match/reference_token_bits.h"

namespace tessary::match {

ReferenceVotes::ReferenceVotes(const MapDigest& a, const MapDigest& b) : a_(a), b_(b) {
    for (const ObjectKind named : kAllKinds) {
        lastTo_.at(KindIndex(named)).assign(static_cast<std::size_t>(a.Kind(named).Count), kNone);
    }
    for (const ObjectKind holder : kAllKinds) {
        const auto at = KindIndex(holder);
        firstCell_.at(at + 1) =
            firstCell_.at(at) + static_cast<std::int32_t>(a.Kind(holder).Tokens.size());
    }
    earlierTo_.resize(static_cast<std::size_t>(firstCell_.back()));
    for (const ObjectKind holder : kAllKinds) {
        const std::vector<std::uint64_t>& tokens = a.Kind(holder).Tokens;
        std::int32_t reference = firstCell_.at(KindIndex(holder));
        for (const std::uint64_t token : tokens) {
            if (TagOf(token) == TokenTag::Record) {
                std::int32_t& last =
                    lastTo_[KindIndexOf(token)][static_cast<std::size_t>(IndexOf(token))];
                earlierTo_[static_cast<std::size_t>(reference)] = last;
                last = reference;
            }
            ++reference;
        }
    }
}

std::int32_t ReferenceVotes::Votes(ObjectKind kind, std::int32_t a, std::int32_t b,
                                   const MapMatching& matching) const {
    const std::uint64_t namingB = PackToken(TokenTag::Record, kind, b);
    std::int32_t votes = 0;
    for (std::int32_t reference = lastTo_.at(KindIndex(kind))[static_cast<std::size_t>(a)];
         reference != kNone; reference = earlierTo_[static_cast<std::size_t>(reference)]) {
        const auto holder = static_cast<std::size_t>(
            std::ranges::upper_bound(firstCell_, reference) - firstCell_.begin() - 1);
        const std::size_t slots = a_.Kind(KindAt(holder)).ReferenceCount;
        const auto cell = static_cast<std::size_t>(reference - firstCell_.at(holder));
        const std::vector<std::int32_t>& counterparts = matching.Kinds.at(holder).AToB;
        const std::size_t record = cell / slots;
        const std::int32_t counterpart = record < counterparts.size() ? counterparts[record] : -1;
        if (counterpart >= 0 &&
            b_.Kind(KindAt(holder)).Token(counterpart, cell % slots) == namingB) {
            ++votes;
        }
    }
    return votes;
}

}  // namespace tessary::match
