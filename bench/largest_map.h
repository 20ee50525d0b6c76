#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "map_writer.h"
#include "mapfile/map_decoder.h"

// The largest map the store holds: 1024 sectors, 8192 walls and 4096 sprites, each with an
// extra record of 60, 24 and 56 bytes.
inline std::vector<std::uint8_t> LargestMap() {
    testmap::MapRecipe recipe;
    recipe.revisions = 0x1234;
    recipe.extraLengths = {60, 24, 56};
    const int counts[] = {1024, 8192, 4096};
    const int extras[] = {60, 24, 56};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < counts[kind]; ++i) {
            recipe.records[kind].push_back(
                testmap::MakeRecord(static_cast<testmap::Kind>(kind), static_cast<std::uint8_t>(i),
                                    static_cast<std::int16_t>(i & 0x7FFF),
                                    static_cast<std::uint8_t>(i * 7), extras[kind]));
        }
    }
    return testmap::WriteMap(recipe);
}

// The largest map, built once, and the file holding it.
inline const std::vector<std::uint8_t>& LargestMapBytes() {
    static const std::vector<std::uint8_t> map = LargestMap();
    return map;
}

inline const std::string& LargestMapPath() {
    static const std::string path = testmap::WriteTempFile("largest.map", LargestMapBytes());
    return path;
}

// The baseline the load benchmarks compare with: decoding the bytes into a store that already
// exists.
inline void DecodeLargestMapRepeatedly(benchmark::State& state) {
    const auto& map = LargestMapBytes();
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        tessary::DecodeMap(map, *store, quiet);
        benchmark::DoNotOptimize(store->ComputedCrc);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}

// The baseline of work on the whole file: its bytes copied into a buffer that already exists.
inline void BM_MemcpyOfLargestMap(benchmark::State& state) {
    const auto& map = LargestMapBytes();
    std::vector<std::uint8_t> copy(map.size(), 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), map.data(), map.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
