#include <benchmark/benchmark.h>

#include <memory>

#include "largest_map.h"
#include "mapfile/map_decoder.h"
#include "mapfile/unit_crc32.h"

namespace {

const std::vector<std::uint8_t>& Map() {
    static const std::vector<std::uint8_t> map = LargestMap();
    return map;
}

// The baseline: the CRC alone over the same bytes.
void BM_Crc32OfLargestMap(benchmark::State& state) {
    const auto& map = Map();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tessary::Unit_CRC32::CalcCRC32(map, static_cast<std::int32_t>(map.size() - 4)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_Crc32OfLargestMap);

void BM_DecodeLargestMap(benchmark::State& state) {
    const auto& map = Map();
    auto store = std::make_unique<tessary::PanelStore>();
    tessary::SetStartupValues(*store);
    tessary::MapObserver quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::DecodeMap(map, *store, quiet));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_DecodeLargestMap);

}  // namespace

BENCHMARK_MAIN();
