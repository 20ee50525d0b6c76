/*
 * Turns callbacks into entries of three public vectors; consumed and records only grow, so a
 * second load through the same observer adds to the first's entries.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_observer.h"

namespace testmap {

// Keeps what a load reports, for tests to compare.
class RecordingObserver : public tessary::MapObserver {
  public:
    // Drops the earlier lines; text becomes one entry even when empty or holding line breaks.
    void ReplaceLog(std::string_view text) override { log = {std::string(text)}; }
    void AddLogLine(std::string_view line) override { log.emplace_back(line); }
    void ByteConsumed(std::int32_t offset) override { consumed.push_back(offset); }
    void RecordRead(tessary::ObjectKind kind, std::int32_t index, std::int32_t /*headerCount*/,
                    std::int32_t runningOffset) override {
        records.push_back({kind, index, runningOffset});
    }

    struct RecordEvent {
        tessary::ObjectKind kind;
        std::int32_t index;
        std::int32_t runningOffset;
    };

    std::vector<std::string> log;
    std::vector<std::int32_t> consumed;
    // Ordered among themselves only: how they interleaved with log and consumed is lost.
    std::vector<RecordEvent> records;
};

}  // namespace testmap
