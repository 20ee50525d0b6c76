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

    // A reference of A: the record that holds it, and the one before it to the same record.
    struct Reference {
        std::int32_t Earlier = kNone;
        std::int32_t Record = 0;
        std::uint16_t Holder = 0;  // its kind's index
        std::uint16_t Slot = 0;
    };

    // Every reference of A chained to the record it names, built in one pass over A's
    // references, each numbered by its cell among the kinds' digest tokens in turn.
    std::array<std::vector<std::int32_t>, kKindCount> lastTo_;  // per named record: a reference
    std::vector<Reference> references_;

    const MapDigest& b_;
};

}  // namespace tessary::match
