// libFuzzer target: a map file and the edits a map editor might make to it, both from one
// input, matched by content and reported as tessary-dump --diff reports them. The report must
// account for every record exactly once and name exactly the fields that differ between the
// records it pairs; the matching must be the one alignments made afresh find; their changes
// picture must draw only records of the map it names.
//
// An input is a map file followed by an edit script: its last byte says how many edits of
// kEditBytes bytes stand before it (up to 15); the bytes before those are the map.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <sstream>

#include "decode_run.h"
#include "diff/diff_text.h"
#include "diff/matched_diff.h"
#include "edited_map.h"
#include "map_edits.h"
#include "map_keeper.h"
#include "match/record_readings.h"
#include "matched_diff_check.h"
#include "scene_run.h"

namespace {

struct Maps {
    tessary::fuzz::MapKeeper a;
    // Only its first Count slots of each kind are ever read, and every input writes those.
    std::unique_ptr<tessary::Map> b = std::make_unique<tessary::Map>();
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
};

// Built once: the maps are too large to make per input.
Maps& TheMaps() {
    static Maps maps;
    return maps;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    TheMaps();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessary;
    if (size == 0) {
        return 0;
    }
    Maps& maps = TheMaps();
    const std::span<const std::uint8_t> input(data, size - 1);
    const std::size_t scriptSize =
        std::min<std::size_t>(data[size - 1] % 16 * fuzz::kEditBytes, input.size());
    const std::span<const std::uint8_t> file = input.first(input.size() - scriptSize);
    const fuzz::DecodeRun run = fuzz::RunDecode(file, maps.a.Live(), maps.a.Kept());
    if (run.decoded) {
        fuzz::CopyEdited(maps.a.Live(), input.last(scriptSize), *maps.b);
        const diff::MatchedMapDiff diff = diff::DiffMatched(maps.a.Live(), *maps.b, maps.readings);
        if (const std::string broken = fuzz::BrokenMatchedDiff(maps.a.Live(), *maps.b, diff);
            !broken.empty()) {
            std::fprintf(stderr, "Broken matched diff: %s\n", broken.c_str());
            std::abort();
        }
        if (const std::string broken =
                fuzz::ReuseChangesMatching(maps.a.Live(), *maps.b, maps.readings);
            !broken.empty()) {
            std::fprintf(stderr, "Reused alignments matched otherwise: %s\n", broken.c_str());
            std::abort();
        }
        if (const std::string broken = fuzz::BrokenChangeScene(maps.a.Live(), *maps.b, diff);
            !broken.empty()) {
            std::fprintf(stderr, "Broken changes picture: %s\n", broken.c_str());
            std::abort();
        }
        std::ostringstream text;
        dump::WriteDiff(text, diff, maps.a.Live().Header, maps.b->Header,
                        {.Records = {}, .ListMoves = true});
    }
    maps.a.Restore(run.decoded);
    return 0;
}
