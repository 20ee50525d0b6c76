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
#include "dump/diff_text.h"
#include "match/matched_diff.h"
#include "match/record_layouts.h"
#include "matched_diff_check.h"
#include "scene_run.h"
#include "store/record_view.h"
#include "store_edits.h"
#include "store_keeper.h"

namespace {

struct Maps {
    tessary::fuzz::StoreKeeper a;
    // Only its first Count slots of each kind are ever read, and every input writes those.
    std::unique_ptr<tessary::PanelStore> b = std::make_unique<tessary::PanelStore>();
    const tessary::match::RecordLayouts layouts = tessary::match::CatalogueLayouts();
};

// Built once: the stores are too large to make per input.
Maps& TheMaps() {
    static Maps maps;
    return maps;
}

// Copies what a holds of its records into b: the tables' sizes and counts, and the slots
// below the counts.
void CopyRecords(const tessary::PanelStore& a, tessary::PanelStore& b) {
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        const tessary::KindTable& from = a.Table(kind);
        tessary::KindTable& to = b.Table(kind);
        to.MaxCount = from.MaxCount;
        to.BaseSize = from.BaseSize;
        to.ExtraSize = from.ExtraSize;
        to.Count = tessary::StoredRecordCount(from);
        std::copy_n(from.Slots.begin(), to.Count, to.Slots.begin());
    }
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
    const fuzz::DecodeRun decoded = fuzz::RunDecode(file, maps.a.Live(), maps.a.Kept());
    if (decoded.result.has_value()) {
        CopyRecords(maps.a.Live(), *maps.b);
        fuzz::ApplyEdits(input.last(scriptSize), *maps.b);
        const match::MatchedMapDiff diff = match::DiffMatched(maps.a.Live(), *maps.b, maps.layouts);
        if (const std::string broken = fuzz::BrokenMatchedDiff(maps.a.Live(), *maps.b, diff);
            !broken.empty()) {
            std::fprintf(stderr, "Broken matched diff: %s\n", broken.c_str());
            std::abort();
        }
        if (const std::string broken =
                fuzz::ReuseChangesMatching(maps.a.Live(), *maps.b, maps.layouts);
            !broken.empty()) {
            std::fprintf(stderr, "Reused alignments matched otherwise: %s\n", broken.c_str());
            std::abort();
        }
        if (const std::string broken =
                fuzz::BrokenChangeScene(*decoded.result, maps.a.Live(), *maps.b, diff);
            !broken.empty()) {
            std::fprintf(stderr, "Broken changes picture: %s\n", broken.c_str());
            std::abort();
        }
        std::ostringstream text;
        dump::WriteDiff(text, diff, decoded.result->Header, decoded.result->Header,
                        {.Records = {}, .ListMoves = true});
    }
    maps.a.Restore(decoded.result);
    return 0;
}
