#include "match/map_matching.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "match/counterpart_log.h"
#include "match/kind_alignment.h"
#include "match/matched_differences.h"
#include "match/reference_tokens.h"
#include "match/reference_votes.h"
#include "match/wall_moves.h"

namespace tessary::match {

namespace {

// Walls first: sectors name their walls, and sprites their sectors, so each kind is aligned
// after the kinds its references lean on most.
constexpr std::array<ObjectKind, kKindCount> kAlignmentOrder = {Wall, Sector, Sprite};

// The likeness of two records that may be one record changed: first, fewer differences in
// what they hold themselves (a split wall keeps its start point, while the wall inserted after
// it starts at the new point), each outweighed by one vote of a record that points at them and
// stays unchanged with this pair (the sprites standing in a sector whose walls were redrawn);
// then fewer differing references, where one that names a record without counterpart weighs a
// quarter of another; then more content they share; then the pair the previous round made, so
// that rounds do not trade equal choices. A record has fewer than 2^8 fields, so each level
// below the first stays within its own bits; the votes are capped so that the first does too
// (kind_alignment.cpp sums at most 32 likenesses under its pair weight of 2^48).
std::int64_t Likeness(const DifferenceCounts& counts, std::int32_t votes, bool pairedBefore) {
    constexpr std::int32_t kMaxVotes = 1 << 20;
    const std::int64_t referenceDifference =
        4 * (counts.DifferingReferences - counts.DifferingUnpaired) + counts.DifferingUnpaired;
    const std::int64_t shared = counts.ContentFields - counts.DifferingContent;
    return (std::min(votes, kMaxVotes) - counts.DifferingContent) * (std::int64_t{1} << 20) -
           referenceDifference * (std::int64_t{1} << 10) + shared * 2 + (pairedBefore ? 1 : 0);
}

// The votes of referrers, made the first time a gap asks for them: maps that differ little
// may leave no gap that holds records on both sides.
class VotesWhenAsked {
  public:
    VotesWhenAsked(const MapDigest& a, const MapDigest& b) : a_(a), b_(b) {}

    [[nodiscard]] std::int32_t Votes(ObjectKind kind, std::int32_t a, std::int32_t b,
                                     const MapMatching& matching) {
        return Referrers().Votes(kind, a, b, matching);
    }

    [[nodiscard]] const ReferenceVotes& Referrers() {
        if (!votes_.has_value()) {
            votes_.emplace(a_, b_);
        }
        return *votes_;
    }

  private:
    const MapDigest& a_;
    const MapDigest& b_;
    std::optional<ReferenceVotes> votes_;
};

// What the last alignment of a kind found, kept for the next.
struct LastAlignment {
    KindAnchors Anchors;
    // Per side, per record: 1 where the record's anchor held.
    std::array<std::vector<std::uint8_t>, 2> Held;
    // Per side, per record: its fingerprint, 0 where its anchor held.
    std::array<std::vector<std::uint64_t>, 2> Fingerprints;
};

// Where the walls of both maps stand, which tells the walls that jumped away.
struct WallMoves {
    WallPoints A;
    WallPoints B;
};

constexpr std::array<MapSide, 2> kSides = {MapSide::A, MapSide::B};

std::size_t SideIndex(MapSide side) {
    return side == MapSide::A ? 0 : 1;
}

// Aligns kind through the matching found so far. altered, when the kind was aligned through a
// matching before, tells what the changes since then may have altered: the rest is known from
// that alignment.
KindMatching AlignThrough(const ReferenceTokens& tokens, VotesWhenAsked* votes,
                          const MapMatching& matching, ObjectKind kind, LastAlignment& last,
                          const AlteredRecords* altered, const WallMoves& walls) {
    const KindMatching& previous = matching.Kind(kind);
    // The pairs of the last alignment's common subsequence were made of records that held the
    // same, references read through the matching of then. Where every reference still makes
    // the same token they hold the same now, and the alignment reads nothing of them but that:
    // they keep fingerprint 0 on both sides, and only the other records' are made. An anchor
    // that held at the last alignment still holds where nothing it names changed counterpart.
    const std::array<std::vector<std::uint8_t>, 2> heldBefore = std::exchange(last.Held, {});
    std::vector<std::uint8_t>& heldInA = last.Held[0];
    std::vector<std::uint8_t>& heldInB = last.Held[1];
    heldInA.assign(previous.AToB.size(), 0);
    heldInB.assign(previous.BToA.size(), 0);
    for (const IndexPair& pair : last.Anchors.Pairs) {
        const auto at = static_cast<std::size_t>(pair.A);
        const bool stillHolds =
            altered != nullptr && heldBefore[0][at] != 0 && !altered->InA(pair.A);
        if (stillHolds || tokens.SameReferences(kind, pair.A, pair.B)) {
            heldInA[at] = 1;
            heldInB[static_cast<std::size_t>(pair.B)] = 1;
        }
    }
    // A fingerprint reads the counterparts of what the record names: where none changed since
    // the last alignment, it is the one made then.
    for (const MapSide side : kSides) {
        const std::size_t at = SideIndex(side);
        std::vector<std::uint64_t>& fingerprints = last.Fingerprints.at(at);
        if (altered == nullptr) {
            fingerprints = tokens.Fingerprints(side, kind, last.Held.at(at));
            continue;
        }
        const auto alteredIn = [&](std::int32_t record) {
            return side == MapSide::A ? altered->InA(record) : altered->InB(record);
        };
        std::vector<std::int32_t> stale;
        for (std::size_t record = 0; record < fingerprints.size(); ++record) {
            if (last.Held.at(at)[record] != 0) {
                fingerprints[record] = 0;
            } else if (heldBefore.at(at)[record] != 0 ||
                       alteredIn(static_cast<std::int32_t>(record))) {
                stale.push_back(static_cast<std::int32_t>(record));
            }
        }
        tokens.Refingerprint(side, kind, stale, fingerprints);
    }
    const std::vector<std::uint64_t>& a = last.Fingerprints[0];
    const std::vector<std::uint64_t>& b = last.Fingerprints[1];
    const auto likeness = [&](std::int32_t i, std::int32_t j) -> std::optional<std::int64_t> {
        if (kind == Wall && !MayBeOneWall(walls.A, i, walls.B, j)) {
            return std::nullopt;
        }
        const DifferenceCounts counts = CountDifferences(tokens, kind, i, j);
        if (!counts.CloseEnough()) {
            return std::nullopt;
        }
        const auto at = static_cast<std::size_t>(i);
        return Likeness(counts, votes == nullptr ? 0 : votes->Votes(kind, i, j, matching),
                        at < previous.AToB.size() && previous.AToB[at] == j);
    };
    LikenessKeptFunction likenessKept;
    if (altered != nullptr) {
        likenessKept = [altered](std::span<const std::int32_t> gapA,
                                 std::span<const std::int32_t> gapB) {
            return std::ranges::none_of(gapA, [&](std::int32_t i) { return altered->InA(i); }) &&
                   std::ranges::none_of(gapB, [&](std::int32_t j) { return altered->InB(j); });
        };
    }
    return AlignKind(a, b, likeness, last.Anchors, likenessKept);
}

// Which kinds' matchings the alignment of each kind reads: its own (the pair made before),
// those its references name in either map (their tokens) and those whose references name it
// (their votes).
using KindsRead = std::array<std::array<bool, kKindCount>, kKindCount>;

KindsRead MatchingsRead(const MapDigest& a, const MapDigest& b) {
    KindsRead reads{};
    for (const ObjectKind holder : kAllKinds) {
        const auto at = KindIndex(holder);
        reads.at(at).at(at) = true;
        for (const ObjectKind named : kAllKinds) {
            const auto namedAt = KindIndex(named);
            if (a.Kind(holder).NamedKinds.at(namedAt) || b.Kind(holder).NamedKinds.at(namedAt)) {
                reads.at(at).at(namedAt) = true;
                reads.at(namedAt).at(at) = true;
            }
        }
    }
    return reads;
}

}  // namespace

MapMatching MatchMaps(const MapDigest& a, const MapDigest& b, Alignments alignments) {
    MapMatching matching;
    // The first round's fingerprints are equal wherever a later round's are, as AlignKind
    // needs to take anchors again.
    std::array<LastAlignment, kKindCount> lastAlignment;
    const WallMoves walls{WallPoints(a.Decoded()), WallPoints(b.Decoded())};
    const ReferenceTokens withoutReferences(a, b, nullptr);
    const MapMatching unmatched;
    for (const ObjectKind kind : kAlignmentOrder) {
        const auto at = KindIndex(kind);
        matching.Kind(kind) = AlignThrough(withoutReferences, nullptr, unmatched, kind,
                                           lastAlignment.at(at), nullptr, walls);
    }
    matching.Rounds = 1;
    const ReferenceTokens throughMatching(a, b, &matching);
    VotesWhenAsked votes(a, b);
    // A kind's alignment reads nothing but the matching, so a kind that meets the matchings it
    // read at its last alignment, which left its own as it was, would find the same again: it
    // is skipped. Counted in changes of any kind's matching since the rounds began.
    const KindsRead reads = MatchingsRead(a, b);
    std::int32_t changes = 0;
    std::array<std::int32_t, kKindCount> changedAt{};
    std::array<std::int32_t, kKindCount> alignedAt{};
    alignedAt.fill(-1);
    // Per kind, how many counterpart changes were logged when its last alignment through the
    // matching began: what changed since tells which of that alignment's findings still hold.
    CounterpartLog log;
    std::array<std::optional<std::size_t>, kKindCount> loggedAt{};
    while (matching.Rounds < kMaxMatchingRounds && !matching.Settled) {
        matching.Settled = true;
        for (const ObjectKind kind : kAlignmentOrder) {
            const auto at = KindIndex(kind);
            std::int32_t lastChangeRead = 0;
            for (const ObjectKind read : kAllKinds) {
                if (reads.at(at).at(KindIndex(read))) {
                    lastChangeRead = std::max(lastChangeRead, changedAt.at(KindIndex(read)));
                }
            }
            if (alignedAt.at(at) >= lastChangeRead) {
                continue;
            }
            alignedAt.at(at) = changes;
            std::optional<AlteredRecords> altered;
            if (loggedAt.at(at).has_value() && alignments == Alignments::Reused) {
                altered.emplace(kind, log.Since(*loggedAt.at(at)), a, b, votes.Referrers());
            }
            loggedAt.at(at) = log.Size();
            KindMatching next =
                AlignThrough(throughMatching, &votes, matching, kind, lastAlignment.at(at),
                             altered.has_value() ? &*altered : nullptr, walls);
            if (next != matching.Kind(kind)) {
                log.Log(kind, matching.Kind(kind), next);
                matching.Kind(kind) = std::move(next);
                matching.Settled = false;
                changedAt.at(at) = ++changes;
            }
        }
        ++matching.Rounds;
    }
    // Settled, every kind's last alignment met the final matching, and the anchors that held
    // there are pairs of it.
    if (matching.Settled) {
        for (const ObjectKind kind : kAllKinds) {
            matching.SameReferences.at(KindIndex(kind)) =
                std::move(lastAlignment.at(KindIndex(kind)).Held[0]);
        }
    }
    return matching;
}

}  // namespace tessary::match
