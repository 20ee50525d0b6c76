#pragma once

#include <string>

#include "decode_run.h"
#include "diff/matched_diff.h"

namespace tessary::fuzz {

// Builds the picture of what a load stored and writes it as SVG, and checks what it holds: each
// primitive names a record of its kind that the map holds, drawn or counted as skipped, never
// both, and the document is whole. Empty when all hold, otherwise the first that breaks them.
[[nodiscard]] std::string BrokenScene(const DecodeRun& run);

// Builds the changes picture of a and b from their diff and checks it: B's records drawn in B's
// roles, and of A only deleted records. Empty when all hold.
[[nodiscard]] std::string BrokenChangeScene(const Map& a, const Map& b,
                                            const diff::MatchedMapDiff& diff);

}  // namespace tessary::fuzz
