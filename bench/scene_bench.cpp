#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "grid_level.h"
#include "mapfile/map_decoder.h"
#include "ratio_reporter.h"
#include "scene/map_scene.h"
#include "scene/svg_writer.h"

// The picture of the largest level the store holds (1024 sectors of 8 walls, 8192 walls, 4096
// sprites), against the bare decode of the same map in the same run.
namespace {

const std::vector<std::uint8_t>& Level() {
    static const std::vector<std::uint8_t> level =
        testmap::WriteMap(testmap::GridLevel(testmap::LargestGridLevel()));
    return level;
}

struct DecodedLevel {
    std::unique_ptr<tessary::Map> map = std::make_unique<tessary::Map>();

    DecodedLevel() {
        tessary::MapObserver quiet;
        tessary::DecodeMap(Level(), *map, quiet);
    }
};

// The baseline: decoding the map's bytes into a store that already exists.
void BM_Decode(benchmark::State& state) {
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        tessary::DecodeMap(Level(), *store, quiet);
        benchmark::DoNotOptimize(store->ComputedCrc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Decode);

// The scene of the decoded map, as the window builds it after a load.
void BM_BuildScene(benchmark::State& state) {
    const DecodedLevel level;
    std::size_t primitives = 0;
    for (auto _ : state) {
        const tessary::scene::Scene scene = tessary::scene::BuildMapScene(*level.map);
        primitives = scene.sectors.size() + scene.walls.size() + scene.sprites.size();
        benchmark::DoNotOptimize(primitives);
    }
    state.SetLabel(std::to_string(primitives) + " primitives");
}
BENCHMARK(BM_BuildScene);

// The scene written as SVG into memory, as tessary-dump --svg writes it.
void BM_BuildSceneAndWriteSvg(benchmark::State& state) {
    const DecodedLevel level;
    const std::vector<std::string> caption = {"level.map"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        tessary::scene::WriteSvg(out, tessary::scene::BuildMapScene(*level.map), caption);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_BuildSceneAndWriteSvg);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_BuildScene", "BM_Decode", 10.0},
                                             {"BM_BuildSceneAndWriteSvg", "BM_Decode", 0.0},
                                         });
}
