#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "check/finding.h"
#include "diff/record_filter.h"
#include "dump/check_report.h"
#include "dump/json_lines.h"
#include "dump/loaded_map.h"

namespace tessary::dump {

// --check --json: the map object, then a "problem" object for each finding that choice shows:
// the check and its severity, the record (kind "header", index and area null for the header
// and the file, whose values are named as in the map object), the field with its area and value,
// the sector a wall or a sprite stands in (or null), the problem in words, the record on the
// other side of a broken reference (or null), and the line --check prints:
//   {"type":"problem","file":"a.map","check":"nextwall-not-back","severity":"warning",
//    "kind":"wall","index":2041,"area":"base","field":"nextwall","value":2063,"sector":320,
//    "problem":"does not point back (wall 2063 nextwall 2087)","other":{"kind":"wall",
//    "index":2063,"area":"base","field":"nextwall","value":2087},
//    "text":"wall 2041 (sector 320): ..."}
void WriteCheckJson(std::ostream& out, std::string_view file, const LoadedMap& map,
                    std::span<const check::Finding> findings, const FindingChoice& choice);

// The object that ends a --check --json report that left findings out, after every file's:
//   {"type":"leftOut","warnings":0,"notes":12,"text":"12 notes left out; --severity note ..."}
void WriteLeftOutJson(std::ostream& out, const LeftOut& leftOut);

}  // namespace tessary::dump
