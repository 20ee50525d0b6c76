#pragma once

#include <string>

#include "decode_run.h"

namespace tessary::fuzz {

// Builds the picture of what a load stored and writes it as SVG, and checks what it holds: each
// primitive names a record of its kind that the map holds, drawn or counted as skipped, never
// both, and the document is whole. Empty when all hold, otherwise the first that breaks them.
[[nodiscard]] std::string BrokenScene(const DecodeRun& run);

}  // namespace tessary::fuzz
