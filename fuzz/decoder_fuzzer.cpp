// libFuzzer target: any byte string, loaded as a map file into a panel that has loaded nothing
// and into one holding another map, must decode the same way into both, every record it stores
// must decode field by field with the field catalogue, the map checks must report only what
// the map holds, and its picture must draw only records the map holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "decode_invariants.h"
#include "decode_run.h"
#include "earlier_map.h"
#include "field_decode.h"
#include "map_check_run.h"
#include "scene_run.h"
#include "store_keeper.h"

namespace {

struct Panels {
    tessary::fuzz::StoreKeeper fresh;
    tessary::fuzz::StoreKeeper earlier{tessary::fuzz::EarlierMap()};
};

// Built once: the stores are too large to make per input.
Panels& ThePanels() {
    static Panels panels;
    return panels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    ThePanels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessary::fuzz;
    Panels& panels = ThePanels();
    const std::span<const std::uint8_t> bytes(data, size);
    const DecodeRun fresh = RunDecode(bytes, panels.fresh.Live(), panels.fresh.Kept());
    const DecodeRun earlier = RunDecode(bytes, panels.earlier.Live(), panels.earlier.Kept());
    if (const std::string broken = BrokenInvariant(fresh, earlier); !broken.empty()) {
        std::fprintf(stderr, "Broken invariant: %s\n", broken.c_str());
        std::abort();
    }
    if (const std::string broken = BrokenFieldDecode(fresh); !broken.empty()) {
        std::fprintf(stderr, "Broken field decode: %s\n", broken.c_str());
        std::abort();
    }
    if (const std::string broken = BrokenMapCheck(fresh); !broken.empty()) {
        std::fprintf(stderr, "Broken map check: %s\n", broken.c_str());
        std::abort();
    }
    if (const std::string broken = BrokenScene(fresh); !broken.empty()) {
        std::fprintf(stderr, "Broken scene: %s\n", broken.c_str());
        std::abort();
    }
    panels.fresh.Restore(fresh.result);
    panels.earlier.Restore(earlier.result);
    return 0;
}
