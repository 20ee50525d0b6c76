#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "match/map_digest.h"
#include "match/matching.h"

namespace tessary::match {

// The records of A that point at each record of A, so that a candidate pair can ask them:
// record a of A and record b of B get one vote from each reference to a whose holder the
// matching pairs with a record of B holding, in the same field, a reference to b. Sprites vote
// for the sector they stand in, walls for the sector they face and the wall before them.
class ReferenceVotes {
  public:
    // a and b must outlive this object.
    ReferenceVotes(const MapDigest& a, const MapDigest& b);

    // The votes of A's references to record a of kind for pairing it with record b of B,
    // read through matching.
    [[nodiscard]] std::int32_t Votes(ObjectKind kind, std::int32_t a, std::int32_t b,
                                     const MapMatching& matching) const;

  private:
    static constexpr std::int32_t kNone = -1;

    // Every reference of A chained to the record it names, built in one pass over A's
    // references: a reference is a holder kind and a cell of that kind's digest tokens, one
    // number counted over the kinds' tokens in turn.
    std::array<std::vector<std::int32_t>, kKindCount> lastTo_;  // per named record: a reference
    std::vector<std::int32_t> earlierTo_;  // per reference: the one before it to the same record
    std::array<std::int32_t, kKindCount + 1> firstCell_{};  // where each holder kind's cells start

    const MapDigest& a_;
    const MapDigest& b_;
};

}  // namespace tessary::match
