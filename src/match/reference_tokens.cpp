#include "match/reference_tokens.h"

#include "match/hash_mix.h"

namespace tessary::match {

namespace {

// A token's kind of content, in its top four bits.
enum class Tag : std::uint64_t {
    Value = 1,       // the raw value of a reference that names no record
    Self = 2,        // the record that holds the reference
    Absent = 3,      // a reference of an extra record the record does not have
    SomeRecord = 4,  // a record, not told apart (first round)
    Paired = 5,      // the record of B given, or the counterpart in B of the record of A
    OnlyInA = 6,     // a record of A without counterpart
    OnlyInB = 7,     // a record of B without counterpart
};

constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << 56) - 1;

std::uint64_t MakeToken(Tag tag, ObjectKind kind, std::int64_t payload) {
    const auto kindBits = static_cast<std::uint64_t>(kind + 1) & 0xF;
    return (static_cast<std::uint64_t>(tag) << 60) | (kindBits << 56) |
           (static_cast<std::uint64_t>(payload) & kPayloadMask);
}

}  // namespace

std::uint64_t ReferenceTokens::Token(MapSide side, ObjectKind kind, std::int32_t record,
                                     std::size_t slot) const {
    const MapDigest& map = Map(side);
    const NamedRecord& named = ResolveReference(map, kind, record, slot);
    switch (named.Names) {
        case NamedRecord::What::Value:
            return MakeToken(Tag::Value, NoKind, map.Kind(kind).Reference(record, slot));
        case NamedRecord::What::Self:
            return MakeToken(Tag::Self, NoKind, 0);
        case NamedRecord::What::Absent:
            return MakeToken(Tag::Absent, NoKind, 0);
        case NamedRecord::What::Record:
            break;
    }
    if (matching_ == nullptr) {
        return MakeToken(Tag::SomeRecord, named.Kind, 0);
    }
    const KindMatching& pairs = matching_->Kind(named.Kind);
    const auto at = static_cast<std::size_t>(named.Index);
    if (side == MapSide::A) {
        const std::int32_t counterpart = pairs.AToB[at];
        return counterpart >= 0 ? MakeToken(Tag::Paired, named.Kind, counterpart)
                                : MakeToken(Tag::OnlyInA, named.Kind, named.Index);
    }
    return pairs.BToA[at] >= 0 ? MakeToken(Tag::Paired, named.Kind, named.Index)
                               : MakeToken(Tag::OnlyInB, named.Kind, named.Index);
}

bool ReferenceTokens::NamesUnpaired(std::uint64_t token) {
    const std::uint64_t tag = token >> 60;
    return tag == static_cast<std::uint64_t>(Tag::OnlyInA) ||
           tag == static_cast<std::uint64_t>(Tag::OnlyInB);
}

std::uint64_t ReferenceTokens::Fingerprint(MapSide side, ObjectKind kind,
                                           std::int32_t record) const {
    const KindDigest& digest = Map(side).Kind(kind);
    std::uint64_t hash = digest.Plain[static_cast<std::size_t>(record)];
    for (std::size_t slot = 0; slot < digest.ReferenceCount; ++slot) {
        hash = MixHash(hash, Token(side, kind, record, slot));
    }
    return hash;
}

bool ReferenceTokens::Same(ObjectKind kind, std::int32_t a, std::int32_t b) const {
    if (!a_.SamePlain(kind, a, b_, b)) {
        return false;
    }
    const std::size_t references = a_.Kind(kind).ReferenceCount;
    for (std::size_t slot = 0; slot < references; ++slot) {
        if (Token(MapSide::A, kind, a, slot) != Token(MapSide::B, kind, b, slot)) {
            return false;
        }
    }
    return true;
}

}  // namespace tessary::match
