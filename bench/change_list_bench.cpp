#include <benchmark/benchmark.h>

#include <memory>

#include "controller/change_list.h"
#include "diff/matched_diff.h"
#include "grid_level.h"
#include "map_editor.h"
#include "random_edits.h"
#include "ratio_reporter.h"

// Opening the window's change list for two maps of 8192 walls each, the second the first with
// 1% of its records edited as the match benchmark edits them, against the matched diff alone in
// the same run: the list's lines are the diff written as text, which must stay cheap beside it.
namespace {

struct EditedPair {
    std::unique_ptr<tessary::Map> a;
    std::unique_ptr<tessary::Map> b;
};

const EditedPair& Maps() {
    static const EditedPair pair = [] {
        const testmap::MapRecipe original = testmap::GridLevel(testmap::LargestGridLevel());
        constexpr int kPerMille = 10;
        return EditedPair{testmap::MapOf(original),
                          testmap::MapOf(testmap::EditedAtRandom(
                              original, kPerMille, 20240611U + static_cast<unsigned>(kPerMille)))};
    }();
    return pair;
}

// The baseline: matching and comparing every record, as the list does first.
void BM_MatchedDiff(benchmark::State& state) {
    const EditedPair& maps = Maps();
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
    for (auto _ : state) {
        tessary::diff::MatchedMapDiff diff = tessary::diff::DiffMatched(*maps.a, *maps.b, readings);
        benchmark::DoNotOptimize(diff);
    }
}
BENCHMARK(BM_MatchedDiff)->Unit(benchmark::kMillisecond);

// The change list as the window builds it when it opens.
void BM_OpenChangeList(benchmark::State& state) {
    const EditedPair& maps = Maps();
    std::size_t lines = 0;
    for (auto _ : state) {
        const tessary::ChangeList list(*maps.a, *maps.b);
        lines = list.Lines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::to_string(lines) + " lines");
}
BENCHMARK(BM_OpenChangeList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {{"BM_OpenChangeList", "BM_MatchedDiff", 1.5}});
}
