#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "map/map.h"
#include "mapfile/file_access.h"
#include "mapfile/map_decoder.h"
#include "mapfile/map_observer.h"
#include "mapfile/native_file.h"

namespace tessary {

struct LoadOutcome {
    std::int64_t Size = -1;       // as measured; -1 when the file could not be opened
    std::int64_t BytesRead = -1;  // -1 when reading failed
    bool Decoded = false;         // false when the file was refused

    [[nodiscard]] bool Refused() const { return !Decoded; }
};

// A whole load of one map file into map, with every log line the window shows for it: the
// path, the allocation and reading lines, then either the refusal or the decoding from
// "XORing..." to "XORing done.". A refused file leaves map untouched. sharing says who else
// may open the file while it is read.
LoadOutcome LoadMapFile(const std::string& path, FileSharing sharing, Map& map,
                        MapObserver& observer);

// The same load of a file opened already, which the log names by name.
LoadOutcome LoadOpenedMapFile(const std::string& name, ReadOnlyFile& file, Map& map,
                              MapObserver& observer);

// The part of a load after reading: the size test, then the decoding.
// size is the measured size, bytes what one read request gave (its length is the count read).
// False when the file was refused, which leaves map untouched.
bool DecodeLoadedMap(std::int64_t size, std::span<const std::uint8_t> bytes, Map& map,
                     MapObserver& observer);

}  // namespace tessary
