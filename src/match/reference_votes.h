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
    struct Referrer {
        std::int32_t Record = 0;
        ObjectKind Kind = NoKind;
        std::uint32_t Slot = 0;
    };
    // Per kind of the record named: its referrers, from Start[record] to Start[record + 1].
    struct Incoming {
        std::vector<std::uint32_t> Start;
        std::vector<Referrer> Referrers;
    };

    const MapDigest& b_;
    std::array<Incoming, kKindCount> incoming_;
};

}  // namespace tessary::match
