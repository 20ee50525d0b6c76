#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "diff/matched_diff.h"
#include "scene/scene.h"

namespace tessary {

// What became of each record from map A (panel 1's) to map B (panel 2's), read from their
// matched diff, and the changed pairs in the order N steps through them.
class MapFates {
  public:
    struct Pair {
        ObjectKind kind = NoKind;
        std::int32_t a = -1;
        std::int32_t b = -1;
    };

    MapFates() = default;
    explicit MapFates(diff::MatchedMapDiff diff) : diff_(std::move(diff)) {}

    // The record of the other map that record (of side A or B) corresponds to, or nothing
    // for a deleted or inserted record.
    [[nodiscard]] std::optional<scene::RecordRef> PartnerOf(const scene::RecordRef& record) const;
    // What became of record (of side A or B) from map A to map B; a record the diff does not
    // hold counts as deleted from A or inserted into B.
    [[nodiscard]] diff::Fate FateOf(const scene::RecordRef& record) const;
    // Changed pair at (sectors, then walls, then sprites, each kind in A's order), or nothing
    // past the last.
    [[nodiscard]] std::optional<Pair> ChangedPair(std::int32_t at) const;

  private:
    [[nodiscard]] std::optional<diff::RecordFate> Held(const scene::RecordRef& record) const;

    diff::MatchedMapDiff diff_;
};

}  // namespace tessary
