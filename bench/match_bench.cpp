#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "diff/matched_diff.h"
#include "dump/dump_program.h"
#include "grid_level.h"
#include "map_editor.h"
#include "mapfile/map_decoder.h"
#include "random_edits.h"
#include "ratio_reporter.h"

// Matching the records of two maps of 8192 walls each (1024 sectors, 4096 sprites), the second
// the first with a share of its records inserted, deleted or changed at random places the way
// a map editor does it, against the bare decode of the first in the same run; and how the
// cost grows with the share edited.
namespace {

using testmap::MapRecipe;

const MapRecipe& Original() {
    static const MapRecipe recipe = testmap::GridLevel(testmap::LargestGridLevel());
    return recipe;
}

// The original with perMille thousandths of its records edited, always the same way.
MapRecipe Edited(int perMille) {
    return testmap::EditedAtRandom(Original(), perMille,
                                   20240611U + static_cast<unsigned>(perMille));
}

struct StorePair {
    std::vector<std::uint8_t> bytesA;
    std::unique_ptr<tessary::Map> a;
    std::unique_ptr<tessary::Map> b;
    std::string pathA;
    std::string pathB;
};

const StorePair& Stores(int perMille) {
    static std::array<std::unique_ptr<StorePair>, 1001> cache;
    auto& pair = cache.at(static_cast<std::size_t>(perMille));
    if (pair == nullptr) {
        pair = std::make_unique<StorePair>();
        const MapRecipe edited = Edited(perMille);
        pair->bytesA = testmap::WriteMap(Original());
        pair->a = testmap::MapOf(Original());
        pair->b = testmap::MapOf(edited);
        pair->pathA = testmap::WriteTempFile("match-a.map", pair->bytesA);
        pair->pathB = testmap::WriteTempFile("match-b-" + std::to_string(perMille) + ".map",
                                             testmap::WriteMap(edited));
    }
    return *pair;
}

// The baseline: decoding the first map's bytes into a store that already exists.
void BM_BareDecode(benchmark::State& state) {
    const StorePair& maps = Stores(0);
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        tessary::DecodeMap(maps.bytesA, *store, quiet);
        benchmark::DoNotOptimize(store->ComputedCrc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareDecode);

// Matching and comparing every record, for perMille thousandths of the records edited.
void BM_Match(benchmark::State& state) {
    const auto perMille = static_cast<int>(state.range(0));
    const StorePair& maps = Stores(perMille);
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
    tessary::diff::MatchedMapDiff diff;
    for (auto _ : state) {
        diff = tessary::diff::DiffMatched(*maps.a, *maps.b, readings);
        benchmark::DoNotOptimize(diff);
    }
    std::int64_t edited = 0;
    for (const auto& kind : diff.Kinds) {
        edited += static_cast<std::int64_t>(kind.Changed.size() + kind.Deleted().size() +
                                            kind.Inserted().size());
    }
    // A label, not counters: the CSV reporter wants the same counters in every run.
    state.SetLabel(std::to_string(diff.Rounds) + " rounds, " + std::to_string(edited) +
                   " reported");
}
BENCHMARK(BM_Match)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// What `tessary-dump --diff A B > /dev/null` does after starting, for 1% edited: load both
// files, match, write the report.
void BM_DiffToDevNull(benchmark::State& state) {
    const StorePair& maps = Stores(10);
    std::ofstream devNull("/dev/null", std::ios::binary);
    std::ostringstream err;
    const std::array<std::string_view, 3> arguments = {"--diff", maps.pathA, maps.pathB};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::dump::RunDump(arguments, devNull, err));
    }
}
BENCHMARK(BM_DiffToDevNull)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_Match/0", "BM_BareDecode", 0.0},
                                             {"BM_Match/1", "BM_BareDecode", 0.0},
                                             {"BM_Match/10", "BM_BareDecode", 20.0},
                                             {"BM_Match/50", "BM_BareDecode", 40.0},
                                             {"BM_DiffToDevNull", "BM_BareDecode", 0.0},
                                         });
}
