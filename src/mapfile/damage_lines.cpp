/*
 * Turns a map's CRC verdict and truncation flag into report lines, tested independently because
 * one map can have both faults.
 */
#include "mapfile/damage_lines.h"

namespace tessary {

std::vector<std::string> DamageLines(const Map& map, std::string_view prefix) {
    std::vector<std::string> lines;
    if (!map.CrcOk()) {
        lines.push_back(std::string(prefix).append(kCrcBadLine));
    }
    if (map.Truncated) {
        lines.push_back(std::string(prefix).append(kEndOfFileLine));
    }
    return lines;
}

}  // namespace tessary
