#include "match/reference_tokens.h"

#include <array>

#include "match/fingerprint.h"
#include "match/reference_token_bits.h"

namespace tessary::match {

// Each record's counterparts, per kind, as the side's records see them: A's records through
// AToB, B's through BToA; null without a matching.
struct ReferenceTokens::Counterparts {
    Counterparts(const MapMatching* matching, MapSide side) {
        if (matching == nullptr) {
            return;
        }
        for (const ObjectKind kind : kAllKinds) {
            const KindMatching& pairs = matching->Kind(kind);
            Of.at(KindIndex(kind)) = side == MapSide::A ? pairs.AToB.data() : pairs.BToA.data();
        }
    }

    std::array<const std::int32_t*, kKindCount> Of{};
};

namespace {

// The token of a reference that names record index of kind, read through the matching.
[[gnu::always_inline]] inline std::uint64_t RecordToken(
    ObjectKind kind, std::int32_t index, MapSide side,
    const std::array<const std::int32_t*, kKindCount>& counterparts) {
    const std::int32_t* counterpart = counterparts[KindIndex(kind)];
    if (counterpart == nullptr) {
        return SomeRecordOf(kind);
    }
    const std::int32_t other = counterpart[index];
    if (side == MapSide::A) {
        return other >= 0 ? PackToken(TokenTag::Paired, kind, other)
                          : PackToken(TokenTag::OnlyInA, kind, index);
    }
    return other >= 0 ? PackToken(TokenTag::Paired, kind, index)
                      : PackToken(TokenTag::OnlyInB, kind, index);
}

// The token of a reference whose digest word is named: the word itself unless it names a
// record.
[[gnu::always_inline]] inline std::uint64_t TokenOf(
    std::uint64_t named, MapSide side,
    const std::array<const std::int32_t*, kKindCount>& counterparts) {
    return TagOf(named) == TokenTag::Record
               ? RecordToken(KindOf(named), IndexOf(named), side, counterparts)
               : named;
}

}  // namespace

std::uint64_t ReferenceTokens::Token(MapSide side, ObjectKind kind, std::int32_t record,
                                     std::size_t slot) const {
    const std::uint64_t named = Map(side).Kind(kind).Token(record, slot);
    // Only a reference that names a record reads the matching.
    return TagOf(named) == TokenTag::Record ? TokenOf(named, side, Counterparts(matching_, side).Of)
                                            : named;
}

ReferenceTokens::Differing ReferenceTokens::CountDiffering(ObjectKind kind, std::int32_t a,
                                                           std::int32_t b,
                                                           std::size_t slotCount) const {
    const Counterparts ofA(matching_, MapSide::A);
    const Counterparts ofB(matching_, MapSide::B);
    const KindDigest& digestA = a_.Kind(kind);
    const KindDigest& digestB = b_.Kind(kind);
    Differing differing;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const std::uint64_t tokenA = TokenOf(digestA.Token(a, slot), MapSide::A, ofA.Of);
        const std::uint64_t tokenB = TokenOf(digestB.Token(b, slot), MapSide::B, ofB.Of);
        if (tokenA != tokenB) {
            ++differing.References;
            differing.Unpaired += NamesUnpaired(tokenA) || NamesUnpaired(tokenB) ? 1 : 0;
        }
    }
    return differing;
}

bool ReferenceTokens::NamesUnpaired(std::uint64_t token) {
    const TokenTag tag = TagOf(token);
    return tag == TokenTag::OnlyInA || tag == TokenTag::OnlyInB;
}

// The part of the sum that no matching changes was summed once, in the digest; the references
// that name records are read through the matching here. Inlined into the loop over a kind's
// records.
[[gnu::always_inline]] inline std::uint64_t ReferenceTokens::FingerprintOf(
    MapSide side, ObjectKind kind, std::int32_t record, const Counterparts& counterparts) const {
    const KindDigest& digest = Map(side).Kind(kind);
    const auto at = static_cast<std::size_t>(record);
    std::uint64_t sum = digest.FixedSum[at];
    for (std::uint32_t cell = digest.RecordReferenceStart[at];
         cell < digest.RecordReferenceStart[at + 1]; ++cell) {
        const KindDigest::RecordReference& reference = digest.RecordReferences[cell];
        sum += TokenTerm(RecordToken(reference.Kind, reference.Index, side, counterparts.Of),
                         reference.Slot);
    }
    return Fingerprint(digest.Plain[at], sum);
}

std::vector<std::uint64_t> ReferenceTokens::Fingerprints(MapSide side, ObjectKind kind) const {
    if (matching_ == nullptr) {
        return Map(side).Kind(kind).Unmatched;
    }
    const Counterparts counterparts(matching_, side);
    const std::int32_t count = Map(side).Kind(kind).Count;
    std::vector<std::uint64_t> fingerprints(static_cast<std::size_t>(count));
    for (std::int32_t record = 0; record < count; ++record) {
        fingerprints[static_cast<std::size_t>(record)] =
            FingerprintOf(side, kind, record, counterparts);
    }
    return fingerprints;
}

bool ReferenceTokens::Same(ObjectKind kind, std::int32_t a, std::int32_t b) const {
    if (!a_.SamePlain(kind, a, b_, b)) {
        return false;
    }
    const Counterparts ofA(matching_, MapSide::A);
    const Counterparts ofB(matching_, MapSide::B);
    const KindDigest& digestA = a_.Kind(kind);
    const KindDigest& digestB = b_.Kind(kind);
    for (std::size_t slot = 0; slot < digestA.ReferenceCount; ++slot) {
        if (TokenOf(digestA.Token(a, slot), MapSide::A, ofA.Of) !=
            TokenOf(digestB.Token(b, slot), MapSide::B, ofB.Of)) {
            return false;
        }
    }
    return true;
}

}  // namespace tessary::match
