#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dump/dump_program.h"
#include "dump/loaded_map.h"
#include "dump/map_text.h"
#include "fields/field_catalogue.h"
#include "largest_map.h"
#include "mapfile/map_decoder.h"
#include "ratio_reporter.h"
#include "store/record_view.h"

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

// The largest map loaded as tessary-dump loads it, or nothing (the benchmark then skips).
std::optional<tessary::dump::LoadedMap> LoadLargestMap(benchmark::State& state) {
    tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
    if (map.Refused()) {
        state.SkipWithError("the map was refused");
        return std::nullopt;
    }
    return map;
}

// The text alone, from a map loaded once.
void WriteTextRepeatedly(benchmark::State& state, tessary::dump::RecordText records) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    const std::optional<tessary::dump::LoadedMap> map = LoadLargestMap(state);
    if (!map.has_value()) {
        return;
    }
    for (auto _ : state) {
        tessary::dump::WriteMapText(devNull, map->Decoded(), map->DecoderLines, *map->Store,
                                    records);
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

// The least any program that writes the --fields text can do: copy the finished text once,
// into memory that is already there. The text is made once, before timing.
void BM_CopyFinishedFieldsText(benchmark::State& state) {
    const std::optional<tessary::dump::LoadedMap> map = LoadLargestMap(state);
    if (!map.has_value()) {
        return;
    }
    std::ostringstream made;
    tessary::dump::WriteMapText(made, map->Decoded(), map->DecoderLines, *map->Store,
                                tessary::dump::RecordText::Fields);
    const std::string text = std::move(made).str();
    std::vector<char> copy(text.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["text MB"] = static_cast<double>(text.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CopyFinishedFieldsText);

// The least the values alone cost: every field value of every record, decoded beforehand,
// written as a decimal number into memory that is already there, with no names and no
// separators. Together with the copy above, a floor under any writer of the --fields text.
void BM_FormatFieldValuesOnly(benchmark::State& state) {
    const std::optional<tessary::dump::LoadedMap> map = LoadLargestMap(state);
    if (!map.has_value()) {
        return;
    }
    std::vector<std::int64_t> values;
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        const tessary::KindTable& table = map->Store->Table(kind);
        for (std::int32_t record = 0; record < tessary::StoredRecordCount(table); ++record) {
            const tessary::RecordSlot& slot = table.Slots[static_cast<std::size_t>(record)];
            for (const auto area : {tessary::RecordArea::Base, tessary::RecordArea::Extra}) {
                if (area == tessary::RecordArea::Extra &&
                    !tessary::HasExtraRecord(
                        slot, tessary::fields::AreaSize(kind, tessary::RecordArea::Base))) {
                    continue;
                }
                const auto& bytes = area == tessary::RecordArea::Base
                                        ? std::span<const std::uint8_t>(slot.Base)
                                        : std::span<const std::uint8_t>(slot.Extra);
                for (const auto& field : tessary::fields::Catalogue(kind, area)) {
                    values.push_back(tessary::fields::ReadField(field, bytes));
                }
            }
        }
    }
    std::vector<char> text(values.size() * 21);
    for (auto _ : state) {
        char* end = text.data();
        for (const std::int64_t value : values) {
            end = std::to_chars(end, text.data() + text.size(), value).ptr;
        }
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    state.counters["fields"] = static_cast<double>(values.size());
}
BENCHMARK(BM_FormatFieldValuesOnly);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {
                                             {"BM_DumpToDevNull", "BM_BareDecode", 5.0},
                                             {"BM_TextOnly", "BM_BareDecode", 0.0},
                                             {"BM_FieldsToDevNull", "BM_BareDecode", 5.0},
                                             {"BM_FieldsTextOnly", "BM_BareDecode", 0.0},
                                             {"BM_CopyFinishedFieldsText", "BM_BareDecode", 0.0},
                                             {"BM_FormatFieldValuesOnly", "BM_BareDecode", 0.0},
                                         });
}
