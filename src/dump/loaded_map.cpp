#include "dump/loaded_map.h"

#include <optional>
#include <string_view>

#include "mapfile/map_observer.h"

namespace tessary::dump {

namespace {

// Keeps every line of the load's log as the window shows it, and where the decoder's own lines
// start: the loader frames them with "XORing..." and "XORing done.", which belong to the
// window's progress report rather than to the map.
class LoadLog : public MapObserver {
  public:
    void ReplaceLog(std::string_view text) override {
        lines_ = {std::string(text)};
        decodingFrom_.reset();
    }
    void DecodeStarting(std::int32_t /*fileSize*/) override { decodingFrom_ = lines_.size(); }
    void AddLogLine(std::string_view line) override { lines_.emplace_back(line); }

    // The lines after "XORing..." and before "XORing done.".
    [[nodiscard]] std::vector<std::string> DecoderLines() const {
        if (!decodingFrom_.has_value() || lines_.size() < *decodingFrom_ + 2) {
            return {};
        }
        const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(*decodingFrom_ + 1);
        return {first, lines_.end() - 1};
    }
    [[nodiscard]] std::vector<std::string> Lines() && { return std::move(lines_); }

  private:
    std::vector<std::string> lines_;
    std::optional<std::size_t> decodingFrom_;
};

}  // namespace

LoadedMap LoadMap(const std::string& path) {
    LoadedMap map;
    map.Map = std::make_unique<tessary::Map>();
    LoadLog log;
    ReadOnlyFile file = path == kStandardInput
                            ? ReadOnlyFile::StandardInput()
                            : ReadOnlyFile(path, FileSharing::WithReaders, Unseekable::ReadToEnd);
    map.Outcome = LoadOpenedMapFile(path, file, *map.Map, log);
    map.DecoderLines = log.DecoderLines();
    map.Log = std::move(log).Lines();
    return map;
}

LoadedMap EmptyMap() {
    LoadedMap map;
    map.Map = std::make_unique<tessary::Map>();
    map.Outcome.Size = 0;
    map.Outcome.BytesRead = 0;
    map.Outcome.Decoded = true;
    return map;
}

}  // namespace tessary::dump
