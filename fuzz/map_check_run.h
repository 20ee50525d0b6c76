#pragma once

#include <string>

#include "decode_run.h"

namespace tessary::fuzz {

// Runs the map checks on what a load stored and checks what they report: each finding names a
// check of the table and a record the map holds (or the header), and the value it gives for a
// record's field is that field's value in the record. Empty when all hold, otherwise the first
// finding that breaks them. A check that never ends shows as libFuzzer's timeout.
[[nodiscard]] std::string BrokenMapCheck(const DecodeRun& run);

}  // namespace tessary::fuzz
