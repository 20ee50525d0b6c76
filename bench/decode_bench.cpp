#include <benchmark/benchmark.h>

#include <memory>

#include "largest_map.h"
#include "mapfile/map_decoder.h"
#include "mapfile/unit_crc32.h"

namespace {

// The baseline: the CRC alone over the same bytes.
void BM_Crc32OfLargestMap(benchmark::State& state) {
    const auto& map = LargestMapBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tessary::Unit_CRC32::CalcCRC32(map, static_cast<std::int32_t>(map.size() - 4)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_Crc32OfLargestMap);

void BM_DecodeLargestMap(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_DecodeLargestMap);

}  // namespace

BENCHMARK_MAIN();
