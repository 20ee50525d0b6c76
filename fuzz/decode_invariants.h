#pragma once

#include <string>

#include "decode_run.h"

namespace tessary::fuzz {

// The rules the program relies on after one byte string was loaded both into a map that held
// nothing (fresh) and into one holding another map (earlier): the same log, header, file facts
// and counts; no Count above the slots; a refused file leaves the header, facts, counts and
// slots as they were; a decoded one writes no slot past the records it read; and every slot
// from 0 to Count - 1, both areas whole, byte for byte the same, so nothing of the earlier map
// shows as part of this one. Empty when all hold, otherwise the first one broken.
[[nodiscard]] std::string BrokenInvariant(const DecodeRun& fresh, const DecodeRun& earlier);

}  // namespace tessary::fuzz
