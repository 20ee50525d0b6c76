#pragma once

#include <string>

#include "decode_run.h"

namespace tessary::fuzz {

// Decodes every field of every record a load stored with the field catalogue, as the dump and
// the window do, and checks what the catalogue promises of any bytes: each value fits its
// field's width and sign, and a base record's `extra` field is the extra index the decoder
// read. Empty when all hold, otherwise the first one broken.
[[nodiscard]] std::string BrokenFieldDecode(const DecodeRun& run);

}  // namespace tessary::fuzz
