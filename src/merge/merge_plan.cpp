/*
 * Builds the plan of a three-way merge in two stages: MatchSide turns the diff of one side against
 * the base into index tables, and PlanMerge hands both sides' tables to a Planner, which decides
 * the records that stay, their order and their result indices. Sectors are planned first, because
 * the walls that stay depend on them: a planned sector picks one side's wall run, and the choice
 * is noted as claims on the walls of both sides' runs. The same ordering pass then plans walls
 * under those claims, and sprites without any. No field is merged here.
 */
#include "merge/merge_plan.h"

#include <algorithm>

#include "diff/matched_diff.h"
#include "fields/field_catalogue.h"
#include "map/record_view.h"
#include "match/record_readings.h"

namespace tessary::merge {

SideMatching MatchSide(const Map& base, const Map& side) {
    const diff::MatchedMapDiff diff = diff::DiffMatched(base, side, match::CatalogueReadings());
    SideMatching matching;
    for (ObjectKind kind : kAllKinds) {
        const diff::MatchedKindDiff& kindDiff = diff.Kind(kind);
        const std::size_t k = KindIndex(kind);
        matching.Partner.at(k) = kindDiff.Matching.AToB;
        matching.BaseOf.at(k) = kindDiff.Matching.BToA;
        auto& changed = matching.Changed.at(k);
        changed.resize(static_cast<std::size_t>(kindDiff.CountA()), false);
        // A deleted base record counts as changed as well, so RunChanged notices a lost wall from
        // this flag alone.
        for (std::size_t b = 0; b < changed.size(); ++b) {
            changed[b] = kindDiff.Matching.AToB[b] < 0;
        }
        for (const diff::ChangedRecord& record : kindDiff.Changed) {
            changed.at(static_cast<std::size_t>(record.A)) = true;
        }
    }
    return matching;
}

WallRun WallRunOf(const Map& map, std::int32_t sector) {
    // Both fields are looked up on the first call only and dereferenced unchecked, so the
    // catalogue must hold them.
    static const fields::FieldInfo& wallptr =
        *fields::FindField(Sector, RecordArea::Base, "wallptr");
    static const fields::FieldInfo& wallnum =
        *fields::FindField(Sector, RecordArea::Base, "wallnum");
    const RecordSlot& slot = map.Records(Sector).Slots.at(static_cast<std::size_t>(sector));
    const std::int64_t walls = StoredRecordCount(map.Records(Wall));
    // With 10 walls stored, wallptr 8 and wallnum 6 give first 8 and end 10, a run of 2. The lower
    // bound of the end is first, so a negative wallnum gives an empty run, not a negative count,
    // and callers can index the walls of a run without further checks.
    const std::int64_t first =
        std::clamp<std::int64_t>(fields::ReadField(wallptr, slot.Base), 0, walls);
    const std::int64_t end = std::clamp<std::int64_t>(
        fields::ReadField(wallptr, slot.Base) + fields::ReadField(wallnum, slot.Base), first,
        walls);
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first)};
}

namespace {

// How a wall run decides one side's walls: part of the run the result takes, part of the run the
// other side's was preferred to, or neither (a wall of no sector's run).
enum class Claim : std::uint8_t { None, Taken, Left };

// Serves for one Run: the run flags, the claims and the plan are filled in turn, each step reading
// what the earlier ones left, and the plan is moved out at the end.
class Planner {
  public:
    Planner(const Map& base, const Map& ours, const Map& theirs, const SideMatching& oursMatching,
            const SideMatching& theirsMatching)
        : base_(base),
          ours_(ours),
          theirs_(theirs),
          oursMatching_(oursMatching),
          theirsMatching_(theirsMatching) {}

    MergePlan Run() {
        const auto sectors = static_cast<std::size_t>(StoredRecordCount(base_.Records(Sector)));
        // These flags must exist before sectors are planned, since ChangedOn reads them to decide
        // whether a sector outlives its deletion on the other side.
        for (std::int32_t s = 0; s < static_cast<std::int32_t>(sectors); ++s) {
            oursRunChanged_.push_back(RunChanged(ours_, oursMatching_, s));
            theirsRunChanged_.push_back(RunChanged(theirs_, theirsMatching_, s));
        }
        PlanKind(Sector);
        // Needs the planned sectors, and must come before walls are planned, since PlanKind looks
        // up a claim for each wall.
        ClaimWallRuns();
        PlanKind(Wall);
        PlanKind(Sprite);
        return std::move(plan_);
    }

  private:
    // Whether side changed the walls of base sector s: deleted the sector, or any wall of its
    // run, or gave it walls of its own or another number of them.
    bool RunChanged(const Map& side, const SideMatching& matching, std::int32_t s) const {
        // The wall comparison below needs the sector's index on that side; without a partner there
        // is no run to compare, and the sector counts as changed.
        const std::int32_t partner = matching.Partner.at(KindIndex(Sector)).at(At(s));
        if (partner < 0) {
            return true;
        }
        const WallRun baseRun = WallRunOf(base_, s);
        const WallRun sideRun = WallRunOf(side, partner);
        if (baseRun.Count != sideRun.Count) {
            return true;
        }
        const auto& changed = matching.Changed.at(KindIndex(Wall));
        const auto& baseOf = matching.BaseOf.at(KindIndex(Wall));
        for (std::int32_t k = 0; k < baseRun.Count; ++k) {
            const std::int32_t wall = baseOf.at(At(sideRun.First + k));
            // Two checks in one: the base wall at this place was edited or deleted, or the side's
            // wall at this place comes from outside the base run. For a base run of walls 10 to
            // 13, a side wall matched to base wall 20 is foreign; an inserted wall has -1, which
            // is below any run's first wall.
            if (changed.at(At(baseRun.First + k)) || wall < baseRun.First ||
                wall >= baseRun.First + baseRun.Count) {
                return true;
            }
        }
        return false;
    }

    // Whether both sides changed a sector's walls to the same run.
    bool RunsAlike(std::int32_t oursSector, std::int32_t theirsSector) const {
        const WallRun oursRun = WallRunOf(ours_, oursSector);
        const WallRun theirsRun = WallRunOf(theirs_, theirsSector);
        if (oursRun.Count != theirsRun.Count) {
            return false;
        }
        for (std::int32_t k = 0; k < oursRun.Count; ++k) {
            const std::int32_t o = oursRun.First + k;
            const std::int32_t t = theirsRun.First + k;
            const std::int32_t base = oursMatching_.BaseOf.at(KindIndex(Wall)).at(At(o));
            const RecordSlot& oursWall = ours_.Records(Wall).Slots.at(At(o));
            const RecordSlot& theirsWall = theirs_.Records(Wall).Slots.at(At(t));
            // Walls are alike only when they match the same base wall and their stored bytes are
            // equal. A wall inserted by ours has no base wall to share, so such a run never counts
            // as alike, even if theirs inserted an identical one.
            if (base < 0 || base != theirsMatching_.BaseOf.at(KindIndex(Wall)).at(At(t)) ||
                oursWall.Base != theirsWall.Base || oursWall.Extra != theirsWall.Extra) {
                return false;
            }
        }
        return true;
    }

    // Each result sector's run is the one of the side that changed it, ours' when both did or
    // neither; the walls of that run are taken, the other side's walls of the sector left.
    void ClaimWallRuns() {
        oursClaims_.assign(At(StoredRecordCount(ours_.Records(Wall))), Claim::None);
        theirsClaims_.assign(At(StoredRecordCount(theirs_.Records(Wall))), Claim::None);
        plan_.OursWallsKeptWhole.assign(oursClaims_.size(), false);
        for (const PlannedRecord& sector : plan_.Records.at(KindIndex(Sector))) {
            // Ours is the default, and stays the source when ours alone changed the run, when both
            // did and when neither did.
            WallRunSource source{Side::Ours, sector.Ours, false};
            if (sector.Ours < 0) {
                source = {Side::Theirs, sector.Theirs, false};
            } else if (sector.Theirs >= 0) {
                // Base is a valid index here, because PlanKind pairs an ours record with a theirs
                // record only through a common base record.
                const bool oursChanged = oursRunChanged_.at(At(sector.Base));
                const bool theirsChanged = theirsRunChanged_.at(At(sector.Base));
                if (theirsChanged && !oursChanged) {
                    source = {Side::Theirs, sector.Theirs, false};
                }
                source.BothChanged =
                    oursChanged && theirsChanged && !RunsAlike(sector.Ours, sector.Theirs);
            }
            const bool oursTaken = source.From == Side::Ours;
            // Both runs are claimed, not just the chosen one: the walls of the losing run must be
            // marked Left, or PlanKind would judge them as walls of no sector and could keep them
            // beside the chosen run.
            if (sector.Ours >= 0) {
                ClaimRun(ours_, sector.Ours, oursTaken, oursClaims_);
            }
            if (sector.Theirs >= 0) {
                ClaimRun(theirs_, sector.Theirs, !oursTaken, theirsClaims_);
            }
            if (source.BothChanged) {
                const WallRun run = WallRunOf(ours_, sector.Ours);
                std::fill_n(plan_.OursWallsKeptWhole.begin() + run.First, run.Count, true);
            }
            // One entry is pushed per planned sector, in order, which is what lets Runs be indexed
            // by result sector.
            plan_.Runs.push_back(source);
        }
    }

    static void ClaimRun(const Map& side, std::int32_t sector, bool taken,
                         std::vector<Claim>& claims) {
        const WallRun run = WallRunOf(side, sector);
        for (std::int32_t wall = run.First; wall < run.First + run.Count; ++wall) {
            Claim& claim = claims.at(At(wall));
            // Taken overrides Left, and Left never overrides Taken, so where the runs of two
            // sectors overlap, a wall that either one takes stays, whichever is claimed first.
            if (taken) {
                claim = Claim::Taken;
            } else if (claim == Claim::None) {
                claim = Claim::Left;
            }
        }
    }

    [[nodiscard]] Claim ClaimOf(ObjectKind kind, Side side, std::int32_t index) const {
        // An index of -1 stands for a record the side lacks, so callers can pass a missing
        // counterpart without checking it first.
        if (kind != Wall || index < 0) {
            return Claim::None;
        }
        return (side == Side::Ours ? oursClaims_ : theirsClaims_).at(At(index));
    }

    // Whether side changed base record b, a sector's walls counting as the sector's.
    [[nodiscard]] bool ChangedOn(Side side, ObjectKind kind, std::int32_t b) const {
        const SideMatching& matching = side == Side::Ours ? oursMatching_ : theirsMatching_;
        if (matching.Changed.at(KindIndex(kind)).at(At(b))) {
            return true;
        }
        // A sector whose own record is untouched but whose walls were edited still counts as
        // changed, and so is kept when the other side deleted it.
        return kind == Sector &&
               (side == Side::Ours ? oursRunChanged_ : theirsRunChanged_).at(At(b));
    }

    // Ours' records in ours' order, each followed by the records only theirs holds that follow
    // its counterpart in theirs.
    void PlanKind(ObjectKind kind) {
        const std::size_t k = KindIndex(kind);
        const auto& oursPartner = oursMatching_.Partner.at(k);
        const auto& theirsPartner = theirsMatching_.Partner.at(k);
        const auto& oursBaseOf = oursMatching_.BaseOf.at(k);
        const auto& theirsBaseOf = theirsMatching_.BaseOf.at(k);
        std::vector<PlannedRecord> fromOurs(oursBaseOf.size());
        std::vector<bool> theirsCovered(theirsBaseOf.size(), false);
        for (std::int32_t o = 0; o < static_cast<std::int32_t>(oursBaseOf.size()); ++o) {
            const std::int32_t b = oursBaseOf.at(At(o));
            const std::int32_t t = b >= 0 ? theirsPartner.at(At(b)) : -1;
            const Claim oursClaim = ClaimOf(kind, Side::Ours, o);
            const Claim theirsClaim = ClaimOf(kind, Side::Theirs, t);
            // Without claims, a record stays if ours inserted it or theirs still has it. A claim
            // goes before that: taken by either side keeps the wall, left by ours drops it, and
            // only then does a change by ours save a record theirs deleted.
            bool kept = b < 0 || t >= 0;
            bool againstDeletion = false;
            if (oursClaim == Claim::Taken || theirsClaim == Claim::Taken) {
                kept = true;
            } else if (oursClaim == Claim::Left) {
                kept = false;
            } else if (!kept) {
                kept = againstDeletion = ChangedOn(Side::Ours, kind, b);
            }
            if (kept) {
                // Stored at ours' index, so dropped records leave a default entry whose Ours is
                // -1, which the assembly below skips.
                fromOurs.at(At(o)) = {b, o, t, againstDeletion};
                if (t >= 0) {
                    // Marks the counterpart as placed, so the pass over theirs uses it as an
                    // anchor and does not add it twice.
                    theirsCovered.at(At(t)) = true;
                }
            }
        }
        // followers[0] goes first, followers[o + 1] after ours' record o.
        std::vector<std::vector<PlannedRecord>> followers(oursBaseOf.size() + 1);
        std::size_t anchor = 0;
        for (std::int32_t t = 0; t < static_cast<std::int32_t>(theirsBaseOf.size()); ++t) {
            const std::int32_t b = theirsBaseOf.at(At(t));
            if (theirsCovered.at(At(t))) {
                // If theirs holds A, X, B and A matches ours' record 0, the anchor becomes 1 and X
                // lands in followers[1], right after record 0. Added records do not move the
                // anchor, so several in a row keep theirs' order.
                anchor = At(oursPartner.at(At(b))) + 1;
                continue;
            }
            const Claim claim = ClaimOf(kind, Side::Theirs, t);
            // A record not yet placed was inserted by theirs, deleted by ours, or dropped above in
            // spite of a counterpart in ours. The last kind stays dropped, as it has a base record
            // and no Taken claim.
            bool kept = claim == Claim::Taken || (claim == Claim::None && b < 0);
            bool againstDeletion = false;
            if (claim == Claim::None && b >= 0 && oursPartner.at(At(b)) < 0) {
                kept = againstDeletion = ChangedOn(Side::Theirs, kind, b);
            }
            if (kept) {
                followers.at(anchor).push_back({b, -1, t, againstDeletion});
            }
        }
        std::vector<PlannedRecord>& records = plan_.Records.at(k);
        records = std::move(followers.front());
        for (std::size_t o = 0; o < fromOurs.size(); ++o) {
            if (fromOurs[o].Ours >= 0) {
                records.push_back(fromOurs[o]);
            }
            records.insert(records.end(), followers[o + 1].begin(), followers[o + 1].end());
        }
        Number(kind, oursPartner.size(), oursBaseOf.size(), theirsBaseOf.size());
    }

    void Number(ObjectKind kind, std::size_t baseCount, std::size_t oursCount,
                std::size_t theirsCount) {
        const std::size_t k = KindIndex(kind);
        auto& ofBase = plan_.ResultOfBase.at(k);
        auto& ofOurs = plan_.ResultOfOurs.at(k);
        auto& ofTheirs = plan_.ResultOfTheirs.at(k);
        // Records that do not make it into the result keep this -1.
        ofBase.assign(baseCount, -1);
        ofOurs.assign(oursCount, -1);
        ofTheirs.assign(theirsCount, -1);
        const std::vector<PlannedRecord>& records = plan_.Records.at(k);
        for (std::int32_t r = 0; r < static_cast<std::int32_t>(records.size()); ++r) {
            const PlannedRecord& record = records[At(r)];
            // A record {3, 5, -1} at result index 7 sets entry 3 of the base table and entry 5 of
            // ours' to 7, and leaves theirs' table alone.
            for (const auto& [index, numbering] :
                 {std::pair{record.Base, &ofBase}, std::pair{record.Ours, &ofOurs},
                  std::pair{record.Theirs, &ofTheirs}}) {
                if (index >= 0) {
                    numbering->at(At(index)) = r;
                }
            }
        }
    }

    // A negative index becomes a huge one, which at() rejects by throwing, while operator[] would
    // not check it.
    static std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }

    // The maps and matchings are borrowed, so they must outlive the planner.
    const Map& base_;
    const Map& ours_;
    const Map& theirs_;
    const SideMatching& oursMatching_;
    const SideMatching& theirsMatching_;
    std::vector<bool> oursRunChanged_;    // by base sector
    std::vector<bool> theirsRunChanged_;  // by base sector
    std::vector<Claim> oursClaims_;       // by ours' wall
    std::vector<Claim> theirsClaims_;     // by theirs' wall
    MergePlan plan_;
};

}  // namespace

MergePlan PlanMerge(const Map& base, const Map& ours, const Map& theirs,
                    const SideMatching& oursMatching, const SideMatching& theirsMatching) {
    // Both matchings must be made against this same base, because its record indices are what
    // links ours to theirs.
    return Planner(base, ours, theirs, oursMatching, theirsMatching).Run();
}

}  // namespace tessary::merge
