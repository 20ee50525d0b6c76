#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "diff/diff_look.h"
#include "diff/header_diff.h"
#include "diff/index_diff.h"
#include "diff/matched_diff.h"
#include "diff/record_filter.h"
#include "map/map.h"
#include "match/sequence_alignment.h"

// What a report of a diff shows, walked once for the text and the JSON writers, which differ
// only in how they format it: the header values that differ, then kind by kind the kind's
// summary and the records look lets through (its filter, --stat, --moves).
namespace tessary::dump {

// A header value that differs, under its name ("MapRevisions").
using HeaderChange = diff::HeaderDifference;

// Count consecutive records from First.
struct IndexRun {
    std::int32_t First = 0;
    std::int32_t Count = 0;
};

// Count records that moved alike: A's from First.A, each now at its index in A plus
// First.B - First.A.
struct MovedRun {
    match::IndexPair First;
    std::int32_t Count = 0;
};

// The part of run that filter shows, or nothing when it shows none of it.
[[nodiscard]] std::optional<IndexRun> ShownPart(IndexRun run, const RecordFilter& filter);

// Ascending indexes in runs of consecutive ones.
[[nodiscard]] std::vector<IndexRun> ConsecutiveRuns(std::span<const std::int32_t> indexes);

// The ascending indexes of records of kind in side's map that filter shows, in runs of
// consecutive ones.
[[nodiscard]] std::vector<IndexRun> ShownRuns(std::span<const std::int32_t> indexes,
                                              const RecordFilter& filter, MapSide side,
                                              ObjectKind kind);
// The same for the records of run.
[[nodiscard]] std::vector<IndexRun> ShownRuns(IndexRun run, const RecordFilter& filter,
                                              MapSide side, ObjectKind kind);

// The pairs of moved records of kind (in A's order) that filter shows, in runs that moved
// alike.
[[nodiscard]] std::vector<MovedRun> ShownMoves(std::span<const match::IndexPair> moved,
                                               const RecordFilter& filter, ObjectKind kind);

// Calls visitor for what a report of diff shows, in the report's order:
//   visitor.Header(change)           each header value that differs (diff::DiffHeaders),
//                                    unless look.SummaryOnly
//   then for each kind look's filter shows, kind being its IndexKindDiff or MatchedKindDiff:
//   visitor.Summary(kind)            its counts, over all of its records
//   and unless look.SummaryOnly:
//   visitor.Changed(kind, record)    each changed record shown (a DifferingRecord or a
//                                    ChangedRecord, which shows when either index is in range)
//   visitor.Deleted(kind, run)       the records only in A, in runs of consecutive indexes
//   visitor.Inserted(kind, run)      the records only in B
//   visitor.Moved(kind, run)         with look.ListMoves, the records of a matched diff that
//                                    only moved, in runs that moved alike
// Compared by index, the records past the shorter map's count are the deleted or inserted ones.
template <class Difference, class Visitor>
void VisitChanges(const diff::IndexMapDiff<Difference>& diff, const MapHeader& headerA,
                  const MapHeader& headerB, const DiffLook& look, Visitor& visitor);
template <class Visitor>
void VisitChanges(const diff::MatchedMapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB, const DiffLook& look, Visitor& visitor);

// ---

namespace changes_detail {

// Each header change, and each kind look's filter shows with visitKind(kind) after its summary
// unless look.SummaryOnly.
template <class Kinds, class Visitor, class VisitKind>
void Walk(const Kinds& kinds, const std::vector<HeaderChange>& header, const DiffLook& look,
          Visitor& visitor, VisitKind visitKind) {
    if (!look.SummaryOnly) {
        for (const HeaderChange& change : header) {
            visitor.Header(change);
        }
    }
    for (const auto& kind : kinds) {
        if (!look.Records.ShowsKind(kind.Kind)) {
            continue;
        }
        visitor.Summary(kind);
        if (!look.SummaryOnly) {
            visitKind(kind);
        }
    }
}

}  // namespace changes_detail

template <class Difference, class Visitor>
void VisitChanges(const diff::IndexMapDiff<Difference>& diff, const MapHeader& headerA,
                  const MapHeader& headerB, const DiffLook& look, Visitor& visitor) {
    const RecordFilter& filter = look.Records;
    changes_detail::Walk(
        diff.Kinds, diff::DiffHeaders(headerA, headerB), look, visitor,
        [&](const diff::IndexKindDiff<Difference>& kind) {
            for (const diff::DifferingRecord<Difference>& record : kind.Differing) {
                if (filter.ShowsPair(kind.Kind, record.Index, record.Index)) {
                    visitor.Changed(kind, record);
                }
            }
            const std::int32_t compared = kind.Compared();
            for (const IndexRun& run :
                 ShownRuns({compared, kind.OnlyInA()}, filter, MapSide::A, kind.Kind)) {
                visitor.Deleted(kind, run);
            }
            for (const IndexRun& run :
                 ShownRuns({compared, kind.OnlyInB()}, filter, MapSide::B, kind.Kind)) {
                visitor.Inserted(kind, run);
            }
        });
}

template <class Visitor>
void VisitChanges(const diff::MatchedMapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB, const DiffLook& look, Visitor& visitor) {
    const RecordFilter& filter = look.Records;
    changes_detail::Walk(
        diff.Kinds, diff::DiffHeaders(headerA, headerB), look, visitor,
        [&](const diff::MatchedKindDiff& kind) {
            for (const diff::ChangedRecord& record : kind.Changed) {
                if (filter.ShowsPair(kind.Kind, record.A, record.B)) {
                    visitor.Changed(kind, record);
                }
            }
            // The fates give these lists afresh at each call.
            const std::vector<std::int32_t> deleted = kind.Deleted();
            const std::vector<std::int32_t> inserted = kind.Inserted();
            for (const IndexRun& run : ShownRuns(deleted, filter, MapSide::A, kind.Kind)) {
                visitor.Deleted(kind, run);
            }
            for (const IndexRun& run : ShownRuns(inserted, filter, MapSide::B, kind.Kind)) {
                visitor.Inserted(kind, run);
            }
            if (look.ListMoves) {
                const std::vector<match::IndexPair> moved = kind.Moved();
                for (const MovedRun& run : ShownMoves(moved, filter, kind.Kind)) {
                    visitor.Moved(kind, run);
                }
            }
        });
}

}  // namespace tessary::dump
