/*
 * Compares two maps whose records may stand at other indexes. The steps build on each other: the
 * reference fields found in both maps go into the two digests, the digests are matched, and the
 * tokens take the digests and that matching to compare each pair. Pairs that differ become changed
 * records, with what their references name noted on both sides. Deleted, inserted and moved
 * records are not listed here, as they follow from the stored matching.
 */
#include "diff/matched_diff.h"

#include <algorithm>

#include "match/map_digest.h"
#include "match/map_matching.h"
#include "match/reference_tokens.h"

namespace tessary::diff {

using namespace match;

namespace {

// Returns the index in the other map of the record a reference names, negative if it names no
// record or one without counterpart. side is the map the reference was read in, which decides the
// direction of the lookup.
std::int32_t CounterpartIn(const MapMatching& matching, const NamedRecord& named, MapSide side) {
    if (named.Names != NamedRecord::What::Record) {
        return -1;
    }
    const KindMatching& pairs = matching.Kind(named.Kind);
    const auto at = static_cast<std::size_t>(named.Index);
    return side == MapSide::A ? pairs.AToB[at] : pairs.BToA[at];
}

// Says what each side of every differing reference names, for the report.
void NameReferences(const ReferenceTokens& tokens, const MapMatching& matching, ObjectKind kind,
                    ChangedRecord& changed) {
    for (ReferenceDifference& reference : changed.Differences.References) {
        const auto slot = static_cast<std::size_t>(reference.Slot);
        reference.NamedInA =
            tokens.Map(MapSide::A).Kind(kind).ReferenceTarget(kind, changed.A, slot);
        reference.NamedInB =
            tokens.Map(MapSide::B).Kind(kind).ReferenceTarget(kind, changed.B, slot);
        reference.CounterpartOfA = CounterpartIn(matching, reference.NamedInA, MapSide::A);
        reference.CounterpartOfB = CounterpartIn(matching, reference.NamedInB, MapSide::B);
    }
}

MatchedKindDiff DiffKind(const ReferenceTokens& tokens, const MapMatching& matching,
                         ObjectKind kind) {
    const KindMatching& pairs = matching.Kind(kind);
    const std::vector<std::uint8_t>& referencesAlike = matching.SameReferences.at(KindIndex(kind));
    // Where the matching has marked a's references as the same, SamePlain is enough; without a
    // mark, or with a list too short to reach a, the full comparison decides.
    const auto same = [&](std::int32_t a, std::int32_t b) {
        const auto at = static_cast<std::size_t>(a);
        return at < referencesAlike.size() && referencesAlike[at] != 0
                   ? tokens.Map(MapSide::A).SamePlain(kind, a, tokens.Map(MapSide::B), b)
                   : tokens.Same(kind, a, b);
    };
    MatchedKindDiff diff;
    diff.Kind = kind;
    diff.Matching = pairs;
    for (std::int32_t a = 0; a < diff.CountA(); ++a) {
        const std::int32_t b = pairs.AToB[static_cast<std::size_t>(a)];
        // A negative b means a was deleted, which Matching already tells. Walking a upwards keeps
        // Changed ascending in A, as the binary search in FateOfA requires.
        if (b >= 0 && !same(a, b)) {
            ChangedRecord changed{a, b, DiffMatchedPair(tokens, kind, a, b)};
            NameReferences(tokens, matching, kind, changed);
            diff.Changed.push_back(std::move(changed));
        }
    }
    return diff;
}

}  // namespace

bool MatchedMapDiff::Any() const {
    return std::ranges::any_of(Kinds, [](const MatchedKindDiff& kind) { return kind.Any(); });
}

MatchedMapDiff DiffMatched(const Map& a, const Map& b, const RecordReadings& readings) {
    const ReferenceFieldLists references = FindReferenceFields(readings, a, b);
    const MapDigest digestA(a, readings, references);
    const MapDigest digestB(b, readings, references);
    const MapMatching matching = MatchMaps(digestA, digestB);
    const ReferenceTokens tokens(digestA, digestB, &matching);
    MatchedMapDiff diff;
    diff.Header = DiffHeaders(a.Header, b.Header);
    diff.Rounds = matching.Rounds;
    diff.Settled = matching.Settled;
    for (const ObjectKind kind : kAllKinds) {
        diff.Kinds.at(KindIndex(kind)) = DiffKind(tokens, matching, kind);
    }
    return diff;
}

}  // namespace tessary::diff
