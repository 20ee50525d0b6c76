#pragma once

#include <vector>

#include "check/finding.h"
#include "map/map.h"

namespace tessary::check {

// Every fault the checks find in a decoded map: the header's and the file's first, then each
// record's in the order of kinds and indexes, a record's findings in the order of the checks. A
// file cut short reports its cut once, without the findings that only follow from it. A wall's
// or a sprite's finding names the sector it stands in.
// Reads only the store and the decoder's result; any content, however hostile, is checked in
// time linear in the records (and the walls of each sprite's sector).
[[nodiscard]] std::vector<Finding> CheckMap(const Map& map);

}  // namespace tessary::check
