#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/map.h"

// The load log's words for the CRC's verdict and for a file that ends too soon, which every
// report of a damaged map repeats: the log, the dump's diffs and the picture's legend.
namespace tessary {

inline constexpr std::string_view kCrcOkLine = "CRC OK";
inline constexpr std::string_view kCrcBadLine = "CRC BAD";
inline constexpr std::string_view kEndOfFileLine = "Unexpected end of file";

// How map is damaged, a line each after prefix ("A: "): a bad CRC first, then a file that ended
// before its last record; none for a map read whole with a good CRC.
[[nodiscard]] std::vector<std::string> DamageLines(const Map& map, std::string_view prefix = {});

}  // namespace tessary
