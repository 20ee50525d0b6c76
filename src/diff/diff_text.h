#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "diff/diff_look.h"
#include "diff/index_diff.h"
#include "diff/matched_diff.h"
#include "fields/field_differences.h"
#include "mapfile/map_decoder.h"

// The text of every diff tessary-dump prints. Each starts with the header values that differ
// ("MapRevisions: 7 -> 8"), then, kind by kind, a summary line and a line per record or run of
// records; a changed record's line names its fields with both values, or its byte offsets.
namespace tessary::dump {

// Each diff shows the records look's filter lets through, only the per-kind summaries with
// look.SummaryOnly, and colours its lines with look.Colour.

// Record k against record k: per kind "wall: 2 of 10 records differ, 0 only in A, 1 only in
// B", a line per differing record naming its differing byte offsets ("wall 4: base 0-1 30-31;
// extra record only in B") or its changed fields ("wall 4: x 0 -> 512, extra -1 -> 3; extra
// record only in B"), and the records only one map holds ("walls 10-12: only in B").
void WriteDiff(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look = {});
void WriteDiff(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look = {});

// Records matched by content: per kind "wall: 1 changed, 0 deleted, 1 inserted, 1051 moved,
// 1000 unchanged", a line per changed record ("wall 12: shade 0 -> -8", "wall A 1500 = B 1501:
// ..."), with a reference's value followed by what it names when the number alone does not say
// it ("point2 13 (B 14) -> 13 (inserted)"), the records only in A ("walls A 5-9: deleted") and
// only in B ("wall B 13: inserted"), and with look.ListMoves the records that only moved, in
// runs that moved alike ("walls A 121-4000 = B 122-4001, moved by +1"). A record shows when
// its index in A or in B passes the filter.
void WriteDiff(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look);

// What a changed reference of a record matched by content names beyond its number, on A's side
// (first) or B's: "B 14" (the counterpart of the record it names), "deleted", "inserted",
// "itself", "no wall"; empty for a field that is no reference or whose number says it all.
[[nodiscard]] std::string ReferenceNote(const diff::ChangedRecord& record,
                                        const fields::FieldDifference& change, bool first);

// How a changed record's line names it and its counterpart, each with the sector it stands in
// where look has the maps and it is a wall or a sprite: "wall 12 (sector 3)" for the same index
// in the same sector, else "wall A 191 (sector 12) = B 117 (sector 10)".
[[nodiscard]] std::string RecordName(ObjectKind kind, std::int32_t a, std::int32_t b,
                                     const DiffLook& look);

// Offsets as ascending runs, "4-5 12 30-33"; empty for none.
[[nodiscard]] std::string FormatOffsets(const std::vector<std::int32_t>& offsets);

// The changed fields of a record with both values: base fields first, then the extra record's
// after "; extra", then whether only one of the two has an extra record:
//   "picnum 5 -> 7, shade 0 -> -8; extra txID 0 -> 3; extra record only in A"
[[nodiscard]] std::string FormatChanges(const fields::FieldDifferences& changes);

}  // namespace tessary::dump
