#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "diff/matched_diff.h"
#include "scene/scene.h"

namespace tessary {

// Which record of the other map each record is, from a matched diff of map A (panel 1's) and
// map B (panel 2's), and the changed pairs in the order N steps through them.
class MapChanges {
  public:
    struct Pair {
        ObjectKind kind = NoKind;
        std::int32_t a = -1;
        std::int32_t b = -1;
    };

    enum class Change : std::uint8_t { Unchanged, Changed, Inserted, Deleted };

    MapChanges() = default;
    explicit MapChanges(const diff::MatchedMapDiff& diff);

    // The record of the other map that record (of side A or B) corresponds to, or nothing
    // for a deleted or inserted record.
    [[nodiscard]] std::optional<scene::RecordRef> PartnerOf(const scene::RecordRef& record) const;
    // What became of record (of side A or B) from map A to map B.
    [[nodiscard]] Change ChangeOf(const scene::RecordRef& record) const;
    // Sectors, then walls, then sprites, each kind in A's order.
    [[nodiscard]] const std::vector<Pair>& ChangedPairs() const { return changed_; }

  private:
    std::array<std::vector<std::int32_t>, kKindCount> aToB_;
    std::array<std::vector<std::int32_t>, kKindCount> bToA_;
    std::vector<Pair> changed_;
    std::array<std::vector<bool>, kKindCount> changedInA_;
};

}  // namespace tessary
