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

}  // namespace

// Whether A's reference named and B's reference otherNamed, as their digests read them, make
// the same token: equal words that name no record, or records the matching pairs. Compares the
// digests' words without building the tokens.
[[gnu::always_inline]] inline bool ReferenceTokens::SameReference(std::uint64_t named,
                                                                  std::uint64_t otherNamed) const {
    if (TagOf(named) != TokenTag::Record || TagOf(otherNamed) != TokenTag::Record) {
        return named == otherNamed;
    }
    if (KindIndexOf(named) != KindIndexOf(otherNamed)) {
        return false;
    }
    // A record of A without counterpart has none to name; one with a counterpart names it.
    return matching_ == nullptr ||
           matching_->Kinds[KindIndexOf(named)].AToB[static_cast<std::size_t>(IndexOf(named))] ==
               IndexOf(otherNamed);
}

ReferenceTokens::Differing ReferenceTokens::CountDiffering(ObjectKind kind, std::int32_t a,
                                                           std::int32_t b,
                                                           std::size_t slotCount) const {
    const KindDigest& digestA = a_.Kind(kind);
    const KindDigest& digestB = b_.Kind(kind);
    Differing differing;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const std::uint64_t namedA = digestA.Token(a, slot);
        const std::uint64_t namedB = digestB.Token(b, slot);
        if (!SameReference(namedA, namedB)) {
            ++differing.References;
            differing.Unpaired +=
                NamesUnpaired(MapSide::A, namedA) || NamesUnpaired(MapSide::B, namedB) ? 1 : 0;
        }
    }
    return differing;
}

bool ReferenceTokens::NamesUnpaired(MapSide side, std::uint64_t named) const {
    if (matching_ == nullptr || TagOf(named) != TokenTag::Record) {
        return false;
    }
    const KindMatching& pairs = matching_->Kind(KindOf(named));
    const std::vector<std::int32_t>& counterparts = side == MapSide::A ? pairs.AToB : pairs.BToA;
    return counterparts[static_cast<std::size_t>(IndexOf(named))] < 0;
}

// The part of the sum that no matching changes was summed once, in the digest; the references
// that name records are read through the matching here. Inlined into the loop over a kind's
// records.
[[gnu::always_inline]] inline std::uint64_t ReferenceTokens::FingerprintOf(
    MapSide side, ObjectKind kind, std::int32_t record, const Counterparts& counterparts) const {
    const KindDigest& digest = Map(side).Kind(kind);
    const auto at = static_cast<std::size_t>(record);
    std::uint64_t sum = digest.FixedSum[at];
    const std::uint64_t* row = &digest.Tokens[at * digest.ReferenceCount];
    for (std::size_t slot = 0; slot < digest.ReferenceCount; ++slot) {
        if (TagOf(row[slot]) == TokenTag::Record) {
            sum += TokenTerm(
                RecordToken(KindOf(row[slot]), IndexOf(row[slot]), side, counterparts.Of), slot);
        }
    }
    return Fingerprint(digest.Plain[at], sum);
}

std::vector<std::uint64_t> ReferenceTokens::Fingerprints(
    MapSide side, ObjectKind kind, std::span<const std::uint8_t> skipped) const {
    if (matching_ == nullptr) {
        return Map(side).Kind(kind).Unmatched;
    }
    const Counterparts counterparts(matching_, side);
    const std::int32_t count = Map(side).Kind(kind).Count;
    std::vector<std::uint64_t> fingerprints(static_cast<std::size_t>(count));
    for (std::int32_t record = 0; record < count; ++record) {
        const auto at = static_cast<std::size_t>(record);
        if (skipped.empty() || skipped[at] == 0) {
            fingerprints[at] = FingerprintOf(side, kind, record, counterparts);
        }
    }
    return fingerprints;
}

void ReferenceTokens::Refingerprint(MapSide side, ObjectKind kind,
                                    std::span<const std::int32_t> records,
                                    std::span<std::uint64_t> fingerprints) const {
    const Counterparts counterparts(matching_, side);
    for (const std::int32_t record : records) {
        fingerprints[static_cast<std::size_t>(record)] =
            FingerprintOf(side, kind, record, counterparts);
    }
}

bool ReferenceTokens::Same(ObjectKind kind, std::int32_t a, std::int32_t b) const {
    return a_.SamePlain(kind, a, b_, b) && SameReferences(kind, a, b);
}

bool ReferenceTokens::SameReference(ObjectKind kind, std::int32_t a, std::int32_t b,
                                    std::size_t slot) const {
    return SameReference(a_.Kind(kind).Token(a, slot), b_.Kind(kind).Token(b, slot));
}

bool ReferenceTokens::SameReferences(ObjectKind kind, std::int32_t a, std::int32_t b) const {
    const KindDigest& digestA = a_.Kind(kind);
    const KindDigest& digestB = b_.Kind(kind);
    const std::size_t slots = digestA.ReferenceCount;
    const std::uint64_t* rowA = digestA.Tokens.data() + static_cast<std::size_t>(a) * slots;
    const std::uint64_t* rowB = digestB.Tokens.data() + static_cast<std::size_t>(b) * slots;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (!SameReference(rowA[slot], rowB[slot])) {
            return false;
        }
    }
    return true;
}

}  // namespace tessary::match
