#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "map/map.h"
#include "mapfile/map_observer.h"

namespace tessary {

// Decodes a whole MAP file of at least kMinimumFileSize bytes into map: header blocks
// descrambled, every record descrambled into its slot with its extra record, the trailer's
// CRC compared. Writes the header, the file's facts, each kind's Count and the slots
// 0..Count-1 and nothing else of the map; reports progress and its log lines (from the
// bytes-left line to the CRC verdict) to observer. Never reads or writes outside file and
// map, whatever the file holds. Throws std::invalid_argument for a file shorter than the
// minimum or over 2 GiB, leaving map as it was.
void DecodeMap(std::span<const std::uint8_t> file, Map& map, MapObserver& observer);

}  // namespace tessary
