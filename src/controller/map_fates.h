#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "diff/matched_diff.h"
#include "scene/scene.h"

namespace tessary {

// What became of each record from map A (panel 1's) to map B (panel 2's), read from their
// matched diff.
class MapFates {
  public:
    MapFates() = default;
    explicit MapFates(diff::MatchedMapDiff diff) : diff_(std::move(diff)) {}

    // The record of the other map that record (of side A or B) corresponds to, or nothing
    // for a deleted or inserted record.
    [[nodiscard]] std::optional<scene::RecordRef> PartnerOf(const scene::RecordRef& record) const;
    // What became of record (of side A or B) from map A to map B; a record the diff does not
    // hold counts as deleted from A or inserted into B.
    [[nodiscard]] diff::Fate FateOf(const scene::RecordRef& record) const;

  private:
    [[nodiscard]] std::optional<diff::RecordFate> Held(const scene::RecordRef& record) const;

    diff::MatchedMapDiff diff_;
};

}  // namespace tessary
