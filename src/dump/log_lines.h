#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_observer.h"

namespace tessary::dump {

// The log box's text as a load leaves it: ReplaceLog starts it afresh, AddLogLine appends.
class LogLines : public MapObserver {
  public:
    void ReplaceLog(std::string_view text) override { lines_ = {std::string(text)}; }
    void AddLogLine(std::string_view line) override { lines_.emplace_back(line); }

    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace tessary::dump
