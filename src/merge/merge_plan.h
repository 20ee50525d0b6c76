#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/map.h"

// Which records a three-way merge holds and in what order: the numbering the merged map takes,
// decided before any field is merged.
namespace tessary::merge {

// How one side's records line up with the base's, as the matched diff lines them up.
struct SideMatching {
    // By base record: the side's index of it, -1 when the side deleted it.
    std::array<std::vector<std::int32_t>, kKindCount> Partner;
    // By base record: whether the side changed or deleted it, references read through the
    // matching, so that a record only renumbered is unchanged.
    std::array<std::vector<bool>, kKindCount> Changed;
    // By side record: its base record, -1 for one the side inserted.
    std::array<std::vector<std::int32_t>, kKindCount> BaseOf;
};

[[nodiscard]] SideMatching MatchSide(const Map& base, const Map& side);

enum class Side : std::uint8_t { Ours, Theirs };

// A record of the result: its base record and each side's, -1 where there is none. A record
// only one side has is taken whole from it.
struct PlannedRecord {
    std::int32_t Base = -1;
    std::int32_t Ours = -1;
    std::int32_t Theirs = -1;
    // The side that deleted the record while the other changed it, which keeps it.
    bool KeptAgainstDeletion = false;
};

// Where a sector of the result takes its run of walls from, and whether both sides changed that
// run each its own way, so that ours' run is kept whole.
struct WallRunSource {
    Side From = Side::Ours;
    std::int32_t Sector = -1;  // the sector's index in that side's map
    bool BothChanged = false;
};

struct MergePlan {
    std::array<std::vector<PlannedRecord>, kKindCount> Records;
    // By result sector.
    std::vector<WallRunSource> Runs;
    // By ours' wall: whether it belongs to a run kept whole, so that theirs' changes stay out.
    std::vector<bool> OursWallsKeptWhole;
    // Each side's and the base's index of a record -> its index in the result, -1 for none.
    std::array<std::vector<std::int32_t>, kKindCount> ResultOfBase;
    std::array<std::vector<std::int32_t>, kKindCount> ResultOfOurs;
    std::array<std::vector<std::int32_t>, kKindCount> ResultOfTheirs;

    [[nodiscard]] const std::vector<std::int32_t>& ResultOf(Side side, ObjectKind kind) const {
        return (side == Side::Ours ? ResultOfOurs : ResultOfTheirs).at(KindIndex(kind));
    }
};

// The records of the merge of ours and theirs over base, ours' order kept: every record either
// side inserted is there, theirs' placed after the record they followed in theirs; a record one
// side deleted is gone unless the other side changed it; a sector's walls are one run, the run
// of the side that changed them (ours' when both did).
[[nodiscard]] MergePlan PlanMerge(const Map& base, const Map& ours, const Map& theirs,
                                  const SideMatching& oursMatching,
                                  const SideMatching& theirsMatching);

// The first wall and the number of walls of a sector's run, as its record says them, cut to the
// walls the map holds.
struct WallRun {
    std::int32_t First = 0;
    std::int32_t Count = 0;
};
[[nodiscard]] WallRun WallRunOf(const Map& map, std::int32_t sector);

}  // namespace tessary::merge
