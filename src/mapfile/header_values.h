#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "mapfile/map_decoder.h"

// The map header's values as the window's header list shows them: its rows, their names (which
// the dump prints too) and the values a load reads.
namespace tessary {

inline constexpr std::array<std::string_view, 12> kHeaderRowNames = {
    "StartX",     "StartY",   "StartZ",     "StartAngle", "StartSector", "MapRevisions",
    "NumSectors", "NumWalls", "NumSprites", "xsector",    "xwall",       "xsprite",
};

inline constexpr int kStartXRow = 0;
inline constexpr int kStartYRow = 1;
inline constexpr int kStartZRow = 2;
inline constexpr int kStartAngleRow = 3;
inline constexpr int kStartSectorRow = 4;
inline constexpr int kMapRevisionsRow = 5;

// The rows of a kind's record count and of its extra records' length.
[[nodiscard]] constexpr int CountRow(ObjectKind kind) {
    return 6 + static_cast<int>(KindIndex(kind));
}
[[nodiscard]] constexpr int ExtraLengthRow(ObjectKind kind) {
    return 9 + static_cast<int>(KindIndex(kind));
}

struct HeaderValue {
    std::string_view Name;
    std::int64_t Value;
};

// The header values a load reads, from MapRevisions on, under their row names and in row order.
[[nodiscard]] std::array<HeaderValue, 7> NamedHeaderValues(const MapHeader& header);

}  // namespace tessary
