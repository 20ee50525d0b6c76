// libFuzzer target: a base map and two sides' edits of it, all from one input, merged as
// tessary-dump --merge merges them. The merged map must write as a file the decoder reads whole
// with a good CRC, and a merge with an untouched side must give the other side's file.
//
// An input is a map file followed by two edit scripts, ours' first: its last byte's low four
// bits say how many edits of kEditBytes bytes ours' has, its high four bits theirs'. The
// matched-diff fuzzer's inputs, whose last byte is below 16, are inputs with theirs untouched.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "decode_run.h"
#include "edited_map.h"
#include "map_edits.h"
#include "map_keeper.h"
#include "mapfile/map_decoder.h"
#include "mapfile/map_encoder.h"
#include "merge/map_merge.h"

namespace {

struct Maps {
    tessary::fuzz::MapKeeper base;
    std::unique_ptr<tessary::Map> ours = std::make_unique<tessary::Map>();
    std::unique_ptr<tessary::Map> theirs = std::make_unique<tessary::Map>();
    std::unique_ptr<tessary::Map> reread = std::make_unique<tessary::Map>();
};

// Built once: the maps are too large to make per input.
Maps& TheMaps() {
    static Maps maps;
    return maps;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "Broken merge: %s\n", what.c_str());
    std::abort();
}

// The merged map written must read back whole, every record as the merge left it.
void CheckWritten(const tessary::Map& merged, tessary::Map& reread) {
    const std::vector<std::uint8_t> file = tessary::EncodeMap(merged);
    tessary::MapObserver quiet;
    tessary::DecodeMap(file, reread, quiet);
    if (!tessary::EncodingRefusal(reread).empty()) {
        Fail("the merged map reads back damaged: " + tessary::EncodingRefusal(reread));
    }
    if (tessary::EncodeMap(reread) != file) {
        Fail("the merged map reads back as another file");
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
    const std::size_t theirsSize =
        std::min<std::size_t>((data[size - 1] >> 4) * fuzz::kEditBytes, input.size());
    const std::size_t oursSize = std::min<std::size_t>((data[size - 1] & 0x0F) * fuzz::kEditBytes,
                                                       input.size() - theirsSize);
    const std::span<const std::uint8_t> file = input.first(input.size() - theirsSize - oursSize);
    const fuzz::DecodeRun run = fuzz::RunDecode(file, maps.base.Live(), maps.base.Kept());
    Map& base = maps.base.Live();
    // Nearly every mutation of a map's bytes breaks its CRC; the merge is fuzzed on the records
    // all the same, as if the CRC had been written anew.
    base.StoredCrc = base.ComputedCrc;
    if (run.decoded && base.HasMapSignature() && EncodingRefusal(base).empty()) {
        fuzz::CopyEdited(base, input.subspan(file.size(), oursSize), *maps.ours);
        fuzz::CopyEdited(base, input.last(theirsSize), *maps.theirs);
        const merge::MergeResult merged = merge::MergeMaps(base, *maps.ours, *maps.theirs);
        CheckWritten(*merged.Merged, *maps.reread);
        // An untouched side gives the other side's map, whichever side it is.
        const std::vector<std::uint8_t> theirsFile = EncodeMap(*maps.theirs);
        const merge::MergeResult theirsOnly = merge::MergeMaps(base, base, *maps.theirs);
        if (!theirsOnly.Conflicts.empty() || EncodeMap(*theirsOnly.Merged) != theirsFile) {
            Fail("merge(base, base, theirs) is not theirs");
        }
        const merge::MergeResult oursOnly = merge::MergeMaps(base, *maps.theirs, base);
        if (!oursOnly.Conflicts.empty() || EncodeMap(*oursOnly.Merged) != theirsFile) {
            Fail("merge(base, theirs, base) is not theirs");
        }
    }
    maps.base.Restore(run.decoded);
    return 0;
}
