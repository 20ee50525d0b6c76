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

    // Calls visit(holder, index) for each reference of A that names record of kind, with the
    // kind and index of the record that holds it.
    template <typename Visit>
    void ForEachReferrer(ObjectKind kind, std::int32_t record, Visit visit) const {
        for (std::int32_t number = lastTo_.at(KindIndex(kind))[static_cast<std::size_t>(record)];
             number != kNone;) {
            const Reference& reference = references_[static_cast<std::size_t>(number)];
            visit(KindAt(reference.Holder), static_cast<std::int32_t>(reference.Record));
            number = reference.Earlier;
        }
    }

  private:
    static constexpr std::int32_t kNone = -1;

    // A reference of A that names a record: the one before it to the same record, and where
    // it stands. A kind holds at most kSlotCapacity records, and a record fewer than 2^8 fields.
    struct Reference {
        std::int32_t Earlier = kNone;
        std::uint16_t Record = 0;
        std::uint8_t Holder = 0;  // its kind's index
        std::uint8_t Slot = 0;
    };
    static_assert(kSlotCapacity <= 1 << 16);

    // Every reference of A to a record chained to the record it names, built in one pass over
    // A's references, each numbered in turn.
    std::array<std::vector<std::int32_t>, kKindCount> lastTo_;  // per named record: a reference
    std::vector<Reference> references_;

    const MapDigest& b_;
};

}  // namespace tessary::match
