#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "match/map_digest.h"
#include "match/matching.h"

// Reference values made comparable across two maps: a reference in A and one in B are equal
// when they name records that the matching pairs, whatever their numbers.
namespace tessary::match {

enum class MapSide : std::int8_t { A, B };

class ReferenceTokens {
  public:
    // Without a matching every reference to a record reads as "some record of that kind", as
    // the first round needs. The digests and the matching must outlive this object; the
    // matching may change in between, and tokens follow it.
    ReferenceTokens(const MapDigest& a, const MapDigest& b, const MapMatching* matching)
        : a_(a), b_(b), matching_(matching) {}

    [[nodiscard]] const MapDigest& Map(MapSide side) const { return side == MapSide::A ? a_ : b_; }

    // How many of the first slotCount references of record a of A and record b of B differ,
    // and of those how many name a record without counterpart on either side.
    struct Differing {
        std::int32_t References = 0;
        std::int32_t Unpaired = 0;
    };
    [[nodiscard]] Differing CountDiffering(ObjectKind kind, std::int32_t a, std::int32_t b,
                                           std::size_t slotCount) const;

    // What each record of a kind holds besides its references, with the tokens of its
    // references, as a hash; in record order. Records flagged in skipped (when it is not empty)
    // get 0 instead.
    [[nodiscard]] std::vector<std::uint64_t> Fingerprints(
        MapSide side, ObjectKind kind, std::span<const std::uint8_t> skipped = {}) const;

    // Makes the fingerprints of the records listed again, as Fingerprints does, in place.
    void Refingerprint(MapSide side, ObjectKind kind, std::span<const std::int32_t> records,
                       std::span<std::uint64_t> fingerprints) const;

    // Whether reference slot of record a of A makes the same token as record b's of B.
    [[nodiscard]] bool SameReference(ObjectKind kind, std::int32_t a, std::int32_t b,
                                     std::size_t slot) const;

    // Whether every reference of record a of A makes the same token as record b's of B.
    [[nodiscard]] bool SameReferences(ObjectKind kind, std::int32_t a, std::int32_t b) const;

    // Whether record a of A and record b of B hold the same, reading references as tokens.
    // Exact: compares the bytes, not their hashes.
    [[nodiscard]] bool Same(ObjectKind kind, std::int32_t a, std::int32_t b) const;

  private:
    struct Counterparts;
    [[nodiscard]] bool SameReference(std::uint64_t named, std::uint64_t otherNamed) const;
    // Whether a reference of side, as its digest reads it, names a record the matching gives
    // no counterpart.
    [[nodiscard]] bool NamesUnpaired(MapSide side, std::uint64_t named) const;
    [[nodiscard]] std::uint64_t FingerprintOf(MapSide side, ObjectKind kind, std::int32_t record,
                                              const Counterparts& counterparts) const;

    const MapDigest& a_;
    const MapDigest& b_;
    const MapMatching* matching_;
};

}  // namespace tessary::match
