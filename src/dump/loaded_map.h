#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/map.h"
#include "mapfile/map_load.h"

namespace tessary::dump {

// One map file loaded the way the window loads it, into a map of its own.
struct LoadedMap {
    std::unique_ptr<tessary::Map> Map;
    LoadOutcome Outcome;
    // The lines the decoder reported, without the loader's lines around them: notes on
    // limits, "Unexpected end of file", the bytes left, the CRC and its verdict.
    std::vector<std::string> DecoderLines;
    // Every line the window's log shows for the same load, refused or not.
    std::vector<std::string> Log;

    // Refused by the window's loader: not opened, not read whole, or no map's size.
    [[nodiscard]] bool Refused() const { return Outcome.Refused(); }
    // Decoded, and starting with a map's signature. The window decodes any file of a map's
    // size; every mode but --log refuses one that names another format.
    [[nodiscard]] bool IsMap() const { return !Refused() && Decoded().HasMapSignature(); }
    // The decoded map; only for a map that was not refused.
    [[nodiscard]] const tessary::Map& Decoded() const { return *Map; }
    [[nodiscard]] bool Damaged() const { return !Refused() && Decoded().Damaged(); }
};

// The file name that stands for standard input.
inline constexpr std::string_view kStandardInput = "-";

// Loads path the way the window's loader does, but reads a file that cannot seek (a pipe,
// `<(git show ...)`) whole to its end, and standard input for kStandardInput. Throws what the
// loader throws (std::bad_alloc when a file of nearly 2 GiB cannot be held).
[[nodiscard]] LoadedMap LoadMap(const std::string& path);

// A map without records, read whole with a good CRC: what a new file is compared with, and a
// deleted one against.
[[nodiscard]] LoadedMap EmptyMap();

}  // namespace tessary::dump
