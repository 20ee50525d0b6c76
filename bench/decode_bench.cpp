#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "largest_map.h"
#include "mapfile/crc32_update.h"
#include "mapfile/map_decoder.h"
#include "mapfile/map_load.h"
#include "mapfile/unit_crc32.h"
#include "ratio_reporter.h"

// Decoding the largest map the store holds, against a plain copy of the same bytes in the same
// run: the decode should run at memory speed, within 10 copies. The CRC on its own, and by each
// of its ways, shows what the checksum takes of it.
namespace {

std::int32_t CrcCount(const std::vector<std::uint8_t>& map) {
    return static_cast<std::int32_t>(map.size() - 4);
}

BENCHMARK(BM_MemcpyOfLargestMap);

void BM_DecodeLargestMap(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_DecodeLargestMap);

// The whole load the window runs after the open dialog: the file read into a new buffer, then
// decoded.
void BM_LoadLargestMapFile(benchmark::State& state) {
    const std::string& path = LargestMapPath();
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tessary::LoadMapFile(path, tessary::FileSharing::Exclusive, *store, quiet));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}
BENCHMARK(BM_LoadLargestMapFile);

void BM_Crc32OfLargestMap(benchmark::State& state) {
    const auto& map = LargestMapBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::Unit_CRC32::CalcCRC32(map, CrcCount(map)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_Crc32OfLargestMap);

// The CRC of the largest map by one way, where the processor has what it needs.
void CrcWayRepeatedly(benchmark::State& state, bool available,
                      std::uint32_t (*update)(std::uint32_t, std::span<const std::uint8_t>)) {
    if (!available) {
        state.SkipWithError("this processor lacks the instructions this way needs");
        return;
    }
    const auto& map = LargestMapBytes();
    const std::span<const std::uint8_t> bytes(map.data(), map.size() - 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(update(0xFFFFFFFFu, bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}

// The CRC by 256-bit carry-less multiplication, where the processor has AVX2 and VPCLMULQDQ but
// no 512-bit form.
void BM_Crc32MidCarrylessOfLargestMap(benchmark::State& state) {
    CrcWayRepeatedly(state, tessary::Unit_CRC32::HasMidCarrylessMultiply(),
                     tessary::Unit_CRC32::UpdateMidCarryless);
}
BENCHMARK(BM_Crc32MidCarrylessOfLargestMap);

// The CRC by 128-bit carry-less multiplication, where the processor has no wider form.
void BM_Crc32CarrylessOfLargestMap(benchmark::State& state) {
    CrcWayRepeatedly(state, tessary::Unit_CRC32::HasCarrylessMultiply(),
                     tessary::Unit_CRC32::UpdateCarryless);
}
BENCHMARK(BM_Crc32CarrylessOfLargestMap);

// The CRC's portable path, where the processor cannot multiply without carries.
void BM_Crc32SlicedOfLargestMap(benchmark::State& state) {
    CrcWayRepeatedly(state, true, tessary::Unit_CRC32::UpdateSliced);
}
BENCHMARK(BM_Crc32SlicedOfLargestMap);

// The reference, one byte per table step, as the program computed it before.
void BM_Crc32BytewiseOfLargestMap(benchmark::State& state) {
    const auto& map = LargestMapBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::Unit_CRC32::CalcCRC32Bytewise(map, CrcCount(map)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_Crc32BytewiseOfLargestMap);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(
        argc, argv,
        {
            {"BM_DecodeLargestMap", "BM_MemcpyOfLargestMap", 10.0},
            {"BM_LoadLargestMapFile", "BM_MemcpyOfLargestMap", 0.0},
            {"BM_Crc32OfLargestMap", "BM_MemcpyOfLargestMap", 0.0},
            {"BM_Crc32MidCarrylessOfLargestMap", "BM_MemcpyOfLargestMap", 0.0},
            {"BM_Crc32CarrylessOfLargestMap", "BM_MemcpyOfLargestMap", 0.0},
            {"BM_Crc32SlicedOfLargestMap", "BM_MemcpyOfLargestMap", 0.0},
            {"BM_Crc32BytewiseOfLargestMap", "BM_MemcpyOfLargestMap", 0.0},
        });
}
