#pragma once

#include <cstdint>

#include "match/map_digest.h"
#include "match/matching.h"

namespace tessary::match {

// The rounds after which the matching is taken as it stands even if it still changes.
inline constexpr std::int32_t kMaxMatchingRounds = 8;

// Matches the records of two maps by content, kind by kind.
//
// A first round aligns each kind on what its records hold besides their references, which no
// renumbering can change. Every further round reads each reference through the matching found
// so far (a reference is unchanged when it names the counterpart of what it named) and aligns
// every kind again, walls, then sectors, then sprites, each seeing the others' newest matching;
// a kind none of whose matchings read (its own, those its references name, those whose
// references name it) changed since its last alignment is left as it is.
// It ends when a round leaves every kind's matching as it found it, so that the matching is
// exactly the alignment of the records read through itself, or after kMaxMatchingRounds.
//
// A later alignment of a kind takes from the last one what no counterpart change since can
// alter; Afresh makes every alignment whole instead, which finds the same matching, slower, so
// that tests can check that it does.
enum class Alignments : std::int8_t { Reused, Afresh };
[[nodiscard]] MapMatching MatchMaps(const MapDigest& a, const MapDigest& b,
                                    Alignments alignments = Alignments::Reused);

}  // namespace tessary::match
