#include "match/map_matching.h"

#include <optional>
#include <vector>

#include "match/kind_alignment.h"
#include "match/record_comparison.h"
#include "match/reference_tokens.h"

namespace tessary::match {

namespace {

// Walls first: sectors name their walls, and sprites their sectors, so each kind is aligned
// after the kinds its references lean on most.
constexpr std::array<ObjectKind, kKindCount> kAlignmentOrder = {Wall, Sector, Sprite};

// The likeness of two records that may be one record changed: first, fewer differences in
// what they hold themselves (a split wall keeps its start point, while the wall inserted after
// it starts at the new point); then fewer differing references, where one that names a record
// without counterpart weighs a quarter of another; then more content they share; then the
// pair the previous round made, so that rounds do not trade equal choices.
std::int32_t Likeness(const RecordComparison& comparison, bool pairedBefore) {
    const std::int32_t referenceDifference =
        4 * (comparison.DifferingReferences - comparison.DifferingUnpaired) +
        comparison.DifferingUnpaired;
    const std::int32_t shared = comparison.ContentFields - comparison.DifferingContent;
    return -comparison.DifferingContent * (1 << 20) - referenceDifference * (1 << 10) + shared * 2 +
           (pairedBefore ? 1 : 0);
}

KindMatching AlignThrough(const ReferenceTokens& tokens, ObjectKind kind,
                          const KindMatching& previous) {
    const std::vector<std::uint64_t> a = tokens.Fingerprints(MapSide::A, kind);
    const std::vector<std::uint64_t> b = tokens.Fingerprints(MapSide::B, kind);
    return AlignKind(a, b, [&](std::int32_t i, std::int32_t j) -> std::optional<std::int32_t> {
        const RecordComparison comparison =
            CompareMatched(tokens, kind, i, j, ComparisonDetail::Counts);
        if (!comparison.CloseEnough()) {
            return std::nullopt;
        }
        const auto at = static_cast<std::size_t>(i);
        return Likeness(comparison, at < previous.AToB.size() && previous.AToB[at] == j);
    });
}

}  // namespace

MapMatching MatchMaps(const MapDigest& a, const MapDigest& b) {
    MapMatching matching;
    const ReferenceTokens withoutReferences(a, b, nullptr);
    for (const ObjectKind kind : kAlignmentOrder) {
        matching.Kind(kind) = AlignThrough(withoutReferences, kind, KindMatching{});
    }
    matching.Rounds = 1;
    const ReferenceTokens throughMatching(a, b, &matching);
    while (matching.Rounds < kMaxMatchingRounds && !matching.Settled) {
        matching.Settled = true;
        for (const ObjectKind kind : kAlignmentOrder) {
            KindMatching next = AlignThrough(throughMatching, kind, matching.Kind(kind));
            if (next != matching.Kind(kind)) {
                matching.Kind(kind) = std::move(next);
                matching.Settled = false;
            }
        }
        ++matching.Rounds;
    }
    return matching;
}

}  // namespace tessary::match
