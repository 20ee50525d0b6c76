#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/map_check.h"
#include "dump/dump_program.h"
#include "grid_level.h"
#include "largest_map.h"
#include "map_editor.h"
#include "mapfile/map_decoder.h"
#include "ratio_reporter.h"

// The map checks on the largest maps the store holds, each against the bare decode of the same
// map in the same run: a fault-free level drawn as an editor draws one (1024 sectors of 8 walls,
// 4096 sprites), and the largest map of records made of counting bytes, whose sectors claim
// walls at random and in which the checks find some 150,000 faults.
namespace {

struct CheckedFile {
    std::vector<std::uint8_t> bytes;
    std::string path;
};

const CheckedFile& Level() {
    static const CheckedFile level = [] {
        testmap::MapRecipe recipe = testmap::GridLevel(testmap::LargestGridLevel());
        // Saved by an editor that keeps each sprite's index, so that nothing is found.
        for (int sprite = 0; sprite < static_cast<int>(recipe.records[testmap::kSprite].size());
             ++sprite) {
            testmap::Set(recipe, testmap::kSprite, sprite, "index", sprite);
        }
        CheckedFile file;
        file.bytes = testmap::WriteMap(recipe);
        file.path = testmap::WriteTempFile("check-level.map", file.bytes);
        return file;
    }();
    return level;
}

const CheckedFile& CountingBytes() {
    static const CheckedFile counting{LargestMapBytes(), LargestMapPath()};
    return counting;
}

const CheckedFile& FileOf(benchmark::State& state) {
    return state.range(0) == 0 ? Level() : CountingBytes();
}

// The baseline: decoding the map's bytes into a store that already exists.
void BM_Decode(benchmark::State& state) {
    const CheckedFile& file = FileOf(state);
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        tessary::DecodeMap(file.bytes, *store, quiet);
        benchmark::DoNotOptimize(store->ComputedCrc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1);

// The findings in the map of counting bytes, as the last run of its check counted them.
std::size_t& CountingBytesFindings() {
    static std::size_t findings = 0;
    return findings;
}

// Decoding and every check, as --check does before it writes.
void BM_DecodeAndCheck(benchmark::State& state) {
    const CheckedFile& file = FileOf(state);
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    std::size_t found = 0;
    for (auto _ : state) {
        tessary::DecodeMap(file.bytes, *store, quiet);
        const tessary::Map& decoded = *store;
        found = tessary::check::CheckMap(decoded).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::to_string(found) + " findings");
    if (state.range(0) == 1) {
        CountingBytesFindings() = found;
    }
}
BENCHMARK(BM_DecodeAndCheck)->Arg(0)->Arg(1);

// What `tessary-dump --check FILE > /dev/null` does after starting: read the file, load it as
// the window does, check and write the lines.
void BM_CheckToDevNull(benchmark::State& state) {
    const CheckedFile& file = FileOf(state);
    std::ofstream devNull("/dev/null", std::ios::binary);
    std::ostringstream err;
    const std::array<std::string_view, 2> arguments = {"--check", file.path};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::dump::RunDump(arguments, devNull, err));
    }
}
BENCHMARK(BM_CheckToDevNull)->Arg(0)->Arg(1);

// The map of counting bytes is faults nearly through and through: every record gives several
// findings, each a line of text, so its check costs per finding, not per byte decoded, and no
// ratio to the decode says whether it is fast. Its goal is a cost per finding: the CPU time the
// check adds to the decode, over the findings, as CPU time is what a shared machine leaves
// steady.
constexpr double kMicrosecondsPerFindingGoal = 2.0;

void PrintCostPerFinding(const benchratio::RatioReporter& reporter) {
    const auto checked = reporter.Median("BM_DecodeAndCheck/1");
    const auto decoded = reporter.Median("BM_Decode/1");
    const std::size_t findings = CountingBytesFindings();
    if (!checked.has_value() || !decoded.has_value() || findings == 0) {
        return;
    }
    const double perFinding = (checked->cpu - decoded->cpu) * 1e6 / static_cast<double>(findings);
    std::fprintf(reporter.LineStream(),
                 "BM_DecodeAndCheck/1: CPU %.3f us per finding over %zu findings (goal: at most "
                 "%g, %s)\n",
                 perFinding, findings, kMicrosecondsPerFindingGoal,
                 perFinding <= kMicrosecondsPerFindingGoal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_DecodeAndCheck/0", "BM_Decode/0", 10.0},
                                             {"BM_CheckToDevNull/0", "BM_Decode/0", 10.0},
                                             {"BM_DecodeAndCheck/1", "BM_Decode/1", 0.0},
                                             {"BM_CheckToDevNull/1", "BM_Decode/1", 0.0},
                                         },
                                         PrintCostPerFinding);
}
