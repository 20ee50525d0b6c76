#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "match/map_digest.h"
#include "match/matching.h"
#include "match/reference_tokens.h"
#include "match/reference_votes.h"

namespace tessary::match {

// The records whose counterparts the rounds changed, in the order they changed, so that an
// alignment of a kind can tell what changed since the kind's last alignment.
class CounterpartLog {
  public:
    struct Change {
        MapSide Side = MapSide::A;
        ObjectKind Kind = NoKind;
        std::int32_t Record = 0;
    };

    // Logs the records of both maps whose counterparts differ between before and after.
    void Log(ObjectKind kind, const KindMatching& before, const KindMatching& after);
    // Changes are numbered from 0 in the order they were logged; the next one gets Size().
    [[nodiscard]] std::size_t Size() const { return changes_.size(); }
    [[nodiscard]] std::span<const Change> Since(std::size_t number) const {
        return std::span<const Change>(changes_).subspan(number);
    }

  private:
    std::vector<Change> changes_;
};

// What the changes since the last alignment of a kind may have altered for its next one.
class AlteredRecords {
  public:
    // changes must be those logged since the kind's last alignment; referrers those of A.
    AlteredRecords(ObjectKind kind, std::span<const CounterpartLog::Change> changes,
                   const MapDigest& a, const MapDigest& b, const ReferenceVotes& referrers);

    // Whether record of the kind in A may now pair otherwise with any record of B: its own
    // counterpart changed, a reference of it names a record whose counterpart changed (what
    // the reference reads as), or one names it from such a record (its votes).
    [[nodiscard]] bool InA(std::int32_t record) const {
        return alteredInA_[static_cast<std::size_t>(record)] != 0;
    }
    // Whether a reference of record of the kind in B names a record whose counterpart changed
    // (whether it names a record without counterpart).
    [[nodiscard]] bool InB(std::int32_t record) const;

  private:
    ObjectKind kind_;
    const MapDigest& b_;
    std::vector<std::uint8_t> alteredInA_;
    std::array<std::vector<std::uint8_t>, kKindCount> changedInB_;  // per kind, per record
};

}  // namespace tessary::match
