#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mapfile/map_load.h"
#include "store/panel_store.h"

namespace tessary::dump {

// Read, but not whole: a bad CRC, or records cut off by the end of the file.
[[nodiscard]] inline bool IsDamaged(const DecodeResult& decoded) {
    return !decoded.CrcOk() || decoded.Truncated;
}

// One map file loaded the way the window loads it, into a store of its own.
struct LoadedMap {
    std::unique_ptr<PanelStore> Store;
    LoadOutcome Outcome;
    // The lines the decoder reported, without the loader's lines around them: notes on
    // limits, "Unexpected end of file", the bytes left, the CRC and its verdict.
    std::vector<std::string> DecoderLines;
    // Every line the window's log shows for the same load, refused or not.
    std::vector<std::string> Log;

    [[nodiscard]] bool Refused() const { return Outcome.Refused(); }
    [[nodiscard]] const DecodeResult& Decoded() const { return Outcome.Decoded.value(); }
    [[nodiscard]] bool Damaged() const { return !Refused() && IsDamaged(Decoded()); }
};

// Loads path with LoadMapFile, the window's loader. Throws what that throws (std::bad_alloc
// when a file of nearly 2 GiB cannot be held).
[[nodiscard]] LoadedMap LoadMap(const std::string& path);

}  // namespace tessary::dump
