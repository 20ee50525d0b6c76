#pragma once

#include <ostream>

#include "diff/diff_look.h"
#include "diff/index_diff.h"
#include "diff/matched_diff.h"
#include "mapfile/map_decoder.h"

// The diffs of tessary-dump as JSON objects, one per line, in the order of the text report and
// showing what it shows (look's filter, --stat and --moves; never colour):
//   {"type":"headerChange","name":"mapRevisions","a":7,"b":8}
//   {"type":"summary","kind":"wall",...}  each kind's counts, before its changes
//   {"type":"change","kind":"wall","status":"changed","indexA":12,"indexB":13,...}
// A changed wall or sprite has "sectorA" and "sectorB", the sector it stands in in each map or
// null, as the text's "wall 12 (sector 3)" names it.
// A matched pair's changed reference also has "aNote" and "bNote" where the text report says
// what it names, as {"a":14,"aNote":"deleted","b":315,"bNote":"inserted"}.
// A change's status is "changed", "deleted" (in A only, indexB null), "inserted" (in B only,
// indexA null) or, with --moves, "moved". Compared by index, the records past the shorter
// map's count are the deleted or inserted ones.
namespace tessary::dump {

// --bytes: a changed record names its differing byte offsets, "baseOffsets":[0,1],
// "extraOffsets":[], and "extraRecordOnlyIn" "A", "B" or null.
void WriteDiffJson(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look);

// --by-index: a changed record names its changed fields with both values,
// "base":{"shade":{"a":0,"b":-8}}, "extra":{...}, and "extraRecordOnlyIn".
void WriteDiffJson(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look);

// Matched by content: the same changes as --by-index, for the pair's indexes in A and in B.
void WriteDiffJson(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look);

}  // namespace tessary::dump
