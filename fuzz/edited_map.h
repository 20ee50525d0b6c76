#pragma once

#include <cstdint>
#include <span>

#include "map/map.h"

namespace tessary::fuzz {

// Makes to the map from's records edited by script (ApplyEdits), as an editor saves an edit of
// from's file: from's header and file facts, its stored records edited, and the header's counts
// following the records. Only the slots below each count are written, so that a map reused for
// every input costs no more than those.
void CopyEdited(const Map& from, std::span<const std::uint8_t> script, Map& to);

}  // namespace tessary::fuzz
