#pragma once

#include <ostream>
#include <string_view>

#include "diff/record_filter.h"
#include "dump/json_lines.h"
#include "dump/loaded_map.h"

// One map as JSON objects: the file's facts, and each record with its named fields.
namespace tessary::dump {

// The "map" object of the map loaded from file: its header values, the records stored of each
// kind, and its damage. side ("A" or "B") says which map of a diff it is; empty leaves it out.
//   {"type":"map","file":"a.map","header":{"mapRevisions":7,...},
//    "records":{"sector":1,"wall":4,"sprite":0},"crcOk":true,"truncated":false,"damaged":false}
[[nodiscard]] JsonObject MapObject(std::string_view file, const LoadedMap& map,
                                   std::string_view side = {});

// --fields --json: the map object, then a "record" object for each stored record that filter
// shows, in file order, its fields by name in catalogue order, "extra" null when it has no extra
// record:
//   {"type":"record","file":"a.map","kind":"wall","index":0,"base":{"x":0,...},"extra":null}
void WriteMapJson(std::ostream& out, std::string_view file, const LoadedMap& map,
                  const RecordFilter& filter = {});

}  // namespace tessary::dump
