#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "map/map.h"
#include "mapfile/map_observer.h"

namespace tessary::fuzz {

// Keeps the log lines of a load; progress is not kept, as it costs a call per byte.
class LogKeeper : public MapObserver {
  public:
    void ReplaceLog(std::string_view text) override { lines = {std::string(text)}; }
    void AddLogLine(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

// One load of a byte string into a map, and the state that map was in before it.
struct DecodeRun {
    bool decoded = false;  // false when the file was refused
    std::vector<std::string> log;
    const Map* map = nullptr;
    const Map* before = nullptr;
};

// Loads bytes as a file of their length into map, whose state before is kept in before.
[[nodiscard]] DecodeRun RunDecode(std::span<const std::uint8_t> bytes, Map& map, const Map& before);

}  // namespace tessary::fuzz
