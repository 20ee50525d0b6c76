// libFuzzer target: any byte string, loaded as a map file into a map that holds nothing and into
// one holding another map, must decode the same way into both, every record it stores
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
#include "map_keeper.h"
#include "scene_run.h"

namespace {

struct Maps {
    tessary::fuzz::MapKeeper fresh;
    tessary::fuzz::MapKeeper earlier{tessary::fuzz::EarlierMap()};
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
    using namespace tessary::fuzz;
    Maps& maps = TheMaps();
    const std::span<const std::uint8_t> bytes(data, size);
    const DecodeRun fresh = RunDecode(bytes, maps.fresh.Live(), maps.fresh.Kept());
    const DecodeRun earlier = RunDecode(bytes, maps.earlier.Live(), maps.earlier.Kept());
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
    maps.fresh.Restore(fresh.decoded);
    maps.earlier.Restore(earlier.decoded);
    return 0;
}
