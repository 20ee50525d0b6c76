#include "dump/loaded_map.h"

#include <string_view>

#include "mapfile/map_observer.h"

namespace tessary::dump {

namespace {

// Keeps the lines logged once decoding has started. The loader frames the decoder's lines
// with "XORing..." and "XORing done.", which belong to the window's progress report rather
// than to the map, so the first and last of them are dropped afterwards.
class DecodingLines : public MapObserver {
  public:
    void DecodeStarting(std::int32_t /*fileSize*/) override {
        decoding_ = true;
        lines_.clear();
    }
    void AddLogLine(std::string_view line) override {
        if (decoding_) {
            lines_.emplace_back(line);
        }
    }

    [[nodiscard]] std::vector<std::string> WithoutFrame() && {
        if (lines_.size() < 2) {
            return {};
        }
        lines_.pop_back();
        lines_.erase(lines_.begin());
        return std::move(lines_);
    }

  private:
    bool decoding_ = false;
    std::vector<std::string> lines_;
};

}  // namespace

LoadedMap LoadMap(const std::string& path) {
    LoadedMap map;
    map.Store = std::make_unique<PanelStore>();
    SetStartupValues(*map.Store);
    DecodingLines lines;
    map.Outcome = LoadMapFile(path, *map.Store, lines);
    map.DecoderLines = std::move(lines).WithoutFrame();
    return map;
}

}  // namespace tessary::dump
