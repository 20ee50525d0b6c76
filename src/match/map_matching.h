#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "match/map_digest.h"
#include "store/object_kind.h"

namespace tessary::match {

// Which record of map B each record of map A is, for one kind; -1 where a record has no
// counterpart (deleted from A, or inserted into B).
struct KindMatching {
    std::vector<std::int32_t> AToB;
    std::vector<std::int32_t> BToA;

    bool operator==(const KindMatching&) const = default;
};

struct MapMatching {
    std::array<KindMatching, kKindCount> Kinds;
    std::int32_t Rounds = 0;  // alignments of every kind made
    bool Settled = false;     // the last round found the matching it started from

    [[nodiscard]] const KindMatching& Kind(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
    [[nodiscard]] KindMatching& Kind(ObjectKind kind) { return Kinds.at(KindIndex(kind)); }
};

// The rounds after which the matching is taken as it stands even if it still changes.
inline constexpr std::int32_t kMaxMatchingRounds = 8;

// Matches the records of two maps by content, kind by kind.
//
// A first round aligns each kind on what its records hold besides their references, which no
// renumbering can change. Every further round reads each reference through the matching found
// so far (a reference is unchanged when it names the counterpart of what it named) and aligns
// every kind again, walls, then sectors, then sprites, each seeing the others' newest matching.
// It ends when a round leaves every kind's matching as it found it, so that the matching is
// exactly the alignment of the records read through itself, or after kMaxMatchingRounds.
[[nodiscard]] MapMatching MatchMaps(const MapDigest& a, const MapDigest& b);

}  // namespace tessary::match
