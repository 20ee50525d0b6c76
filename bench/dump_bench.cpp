#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dump/dump_program.h"
#include "dump/loaded_map.h"
#include "dump/map_text.h"
#include "largest_map.h"
#include "mapfile/map_decoder.h"
#include "ratio_reporter.h"

// tessary-dump on the largest map the store holds, against the bare decode of the same bytes
// in the same run: the text, as bytes or as named fields, must not cost much more than the
// decoding it shows.
namespace {

// The baseline: decoding the bytes into a store that already exists.
void BM_BareDecode(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_BareDecode);

// Runs tessary-dump with the options before the largest map's path, output to /dev/null.
void RunDumpRepeatedly(benchmark::State& state, std::vector<std::string_view> arguments) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    std::ostringstream err;
    arguments.push_back(LargestMapPath());
    if (tessary::dump::RunDump(arguments, devNull, err) != tessary::dump::kExitRead) {
        state.SkipWithError(("the dump failed: " + err.str()).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::dump::RunDump(arguments, devNull, err));
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}

// What `tessary-dump FILE > /dev/null` does after starting: read the file, allocate and fill
// a store, write the text.
void BM_DumpToDevNull(benchmark::State& state) {
    RunDumpRepeatedly(state, {});
}
BENCHMARK(BM_DumpToDevNull);

// `tessary-dump --fields FILE > /dev/null`: every field of every record by name, some 840,000
// name=value pairs for this map.
void BM_FieldsToDevNull(benchmark::State& state) {
    RunDumpRepeatedly(state, {"--fields"});
}
BENCHMARK(BM_FieldsToDevNull);

// The text alone, from a map loaded once.
void WriteTextRepeatedly(benchmark::State& state, tessary::dump::RecordText records) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    const tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
    if (map.Refused()) {
        state.SkipWithError("the map was refused");
        return;
    }
    for (auto _ : state) {
        tessary::dump::WriteMapText(devNull, map.Decoded(), map.DecoderLines, *map.Store, records);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}

void BM_TextOnly(benchmark::State& state) {
    WriteTextRepeatedly(state, tessary::dump::RecordText::Bytes);
}
BENCHMARK(BM_TextOnly);

void BM_FieldsTextOnly(benchmark::State& state) {
    WriteTextRepeatedly(state, tessary::dump::RecordText::Fields);
}
BENCHMARK(BM_FieldsTextOnly);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_DumpToDevNull", "BM_BareDecode", 5.0},
                                             {"BM_TextOnly", "BM_BareDecode", 0.0},
                                             {"BM_FieldsToDevNull", "BM_BareDecode", 5.0},
                                             {"BM_FieldsTextOnly", "BM_BareDecode", 0.0},
                                         });
}
