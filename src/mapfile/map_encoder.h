#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/map.h"

// The decoder's inverse: a map written as a file again.
namespace tessary {

// Why map, as decoded, is not the whole of its file, so that writing it would not give that file
// back: a bad CRC, a file cut short, bytes between the records and the trailer, records beyond
// the slots or extra records longer than a slot keeps. Empty when the map can be written exactly.
[[nodiscard]] std::string EncodingRefusal(const Map& map);

// The file map stands for: the header blocks (HeaderBytes with Header's values written over
// them) scrambled, the sky table as stored, each kind's Count records scrambled with the keys of
// MapRevisions' low byte, each followed by its extra record when it has one, and the CRC-32 of
// all that as the trailer. For a map EncodingRefusal accepts, DecodeMap of the result gives the
// same map, and for a decoded one the result is its file byte for byte. Throws
// std::invalid_argument for extra records longer than kExtraAreaSize or a table longer than
// kMaxSkyTableLength, which it cannot write.
[[nodiscard]] std::vector<std::uint8_t> EncodeMap(const Map& map);

}  // namespace tessary
