#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "diff/matched_diff.h"
#include "grid_level.h"
#include "largest_map.h"
#include "map_editor.h"
#include "mapfile/map_encoder.h"
#include "merge/map_merge.h"
#include "random_edits.h"
#include "ratio_reporter.h"

// Merging two sides' edits of a map of 8192 walls (1024 sectors, 4096 sprites) against one
// matched diff of the base with a side in the same run; and writing the largest map against a
// plain copy of its bytes.
namespace {

using testmap::MapRecipe;

// Ours has 1 % of its records inserted, deleted or changed as an editor does it; theirs has the
// fields of 1 % of each kind's records changed in place (a texture, a shade), so that both
// sides' changes are merged field by field.
struct Sides {
    std::unique_ptr<tessary::Map> base;
    std::unique_ptr<tessary::Map> ours;
    std::unique_ptr<tessary::Map> theirs;
};

MapRecipe RetexturedPerMille(MapRecipe recipe, int perMille) {
    for (int kind = 0; kind < 3; ++kind) {
        const auto count =
            static_cast<int>(recipe.records.at(static_cast<std::size_t>(kind)).size());
        const int step = std::max(1, 1000 / perMille);
        for (int index = step / 2; index < count; index += step) {
            const auto k = static_cast<testmap::Kind>(kind);
            testmap::Set(recipe, k, index, k == testmap::kSector ? "floorpicnum" : "picnum",
                         900 + index % 50);
        }
    }
    return recipe;
}

const Sides& TheSides() {
    static const Sides sides = [] {
        const MapRecipe base = testmap::GridLevel(testmap::LargestGridLevel());
        return Sides{testmap::MapOf(base), testmap::MapOf(testmap::EditedAtRandom(base, 10, 34U)),
                     testmap::MapOf(RetexturedPerMille(base, 10))};
    }();
    return sides;
}

// The baseline: one matched diff of the base with ours.
void BM_OneMatchedDiff(benchmark::State& state) {
    const Sides& sides = TheSides();
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::diff::DiffMatched(*sides.base, *sides.ours, readings));
    }
}
BENCHMARK(BM_OneMatchedDiff)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
    const Sides& sides = TheSides();
    std::size_t conflicts = 0;
    for (auto _ : state) {
        const tessary::merge::MergeResult result =
            tessary::merge::MergeMaps(*sides.base, *sides.ours, *sides.theirs);
        conflicts = result.Conflicts.size();
        benchmark::DoNotOptimize(result.Merged->Header);
    }
    state.SetLabel(std::to_string(conflicts) + " conflicts");
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

// The baseline of the writer.
BENCHMARK(BM_MemcpyOfLargestMap);

void BM_EncodeLargestMap(benchmark::State& state) {
    const std::unique_ptr<tessary::Map> map = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(LargestMapBytes(), *map, quiet);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::EncodeMap(*map));
    }
}
BENCHMARK(BM_EncodeLargestMap);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_Merge", "BM_OneMatchedDiff", 2.5},
                                             {"BM_EncodeLargestMap", "BM_MemcpyOfLargestMap", 2.5},
                                         });
}
