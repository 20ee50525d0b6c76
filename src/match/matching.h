#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/object_kind.h"

// What a matching of two maps' records is: for each kind, which record of map B each record of
// map A is. Made by MatchMaps, read by the alignment, the reference tokens and the diff.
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
    // Per kind, per record of A: 1 where the matching found that every reference of the record
    // names the counterpart of what its counterpart's reference names, so that a diff need not
    // read them again; 0 says nothing. Empty unless Settled.
    std::array<std::vector<std::uint8_t>, kKindCount> SameReferences;

    [[nodiscard]] const KindMatching& Kind(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }
    [[nodiscard]] KindMatching& Kind(ObjectKind kind) { return Kinds.at(KindIndex(kind)); }
};

}  // namespace tessary::match
