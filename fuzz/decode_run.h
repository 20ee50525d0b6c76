#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_decoder.h"
#include "mapfile/map_observer.h"
#include "store/panel_store.h"

namespace tessary::fuzz {

// Keeps the log lines of a load; progress is not kept, as it costs a call per byte.
class LogKeeper : public MapObserver {
  public:
    void ReplaceLog(std::string_view text) override { lines = {std::string(text)}; }
    void AddLogLine(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

// One load of a byte string into a store, and the state that store was in before it.
struct DecodeRun {
    std::optional<DecodeResult> result;  // empty when the file was refused
    std::vector<std::string> log;
    const PanelStore* store = nullptr;
    const PanelStore* before = nullptr;
};

// Loads bytes as a file of their length into store, whose state before is kept in before.
[[nodiscard]] DecodeRun RunDecode(std::span<const std::uint8_t> bytes, PanelStore& store,
                                  const PanelStore& before);

}  // namespace tessary::fuzz
