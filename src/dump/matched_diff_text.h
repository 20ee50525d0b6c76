#pragma once

#include <ostream>
#include <string>

#include "mapfile/map_decoder.h"
#include "match/matched_diff.h"

namespace tessary::dump {

// The changed fields of a record matched by content, as the index-by-index diff names them
// ("picnum 5 -> 7, shade 0 -> -8; extra txID 0 -> 3"), a reference's value followed by what it
// names when the number alone does not say it: "point2 13 (B 14) -> 13 (inserted)", the
// record's counterpart in the other map, or that the record was deleted or inserted.
[[nodiscard]] std::string ChangesText(const match::RecordComparison& comparison);

// Writes the header values that differ, then per kind a summary line, "wall: 1 changed,
// 0 deleted, 1 inserted, 1051 moved, 1000 unchanged", followed by a line per changed record
// with its changed fields ("wall 12: shade 0 -> -8", "wall A 1500 = B 1501: ..."), the records
// only in A ("walls A 5-9: deleted") and only in B ("wall B 13: inserted"), and with listMoves
// the records that only moved, in ranges that moved alike ("walls A 121-4000 = B 122-4001,
// moved by +1").
void WriteMatchedDiff(std::ostream& out, const match::MatchedMapDiff& diff,
                      const MapHeader& headerA, const MapHeader& headerB, bool listMoves);

}  // namespace tessary::dump
