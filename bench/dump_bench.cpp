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
#include "map/record_view.h"
#include "mapfile/map_decoder.h"
#include "ratio_reporter.h"

// tessary-dump on the largest map the store holds, as bytes and as named fields, each against
// the least any writer of the same text does in the same run: writing the same bytes, in the
// same pieces, to the same stream; and for the whole program, loading the map first as it does.
// A query (--where) against the bare decode of the map.
namespace {

using tessary::dump::RecordText;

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

// `tessary-dump --fields --where 'type == 1' FILE > /dev/null`: every record asked, the few
// that hold written.
void BM_FieldsWhereToDevNull(benchmark::State& state) {
    RunDumpRepeatedly(state, {"--fields", "--where", "type == 1"});
}
BENCHMARK(BM_FieldsWhereToDevNull);

// The floor under a query: the map's bytes, already in memory, decoded into a store.
void BM_BareDecode(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_BareDecode);

// The map loaded as tessary-dump loads it (the file read, a store allocated, the decode), which
// every run of the program pays before it asks anything.
void BM_LoadAsTheDumpDoes(benchmark::State& state) {
    for (auto _ : state) {
        const tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
        benchmark::DoNotOptimize(map.Refused());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}
BENCHMARK(BM_LoadAsTheDumpDoes);

// The largest map loaded as tessary-dump loads it, or nothing (the benchmark then skips).
std::optional<tessary::dump::LoadedMap> LoadLargestMap(benchmark::State& state) {
    tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
    if (map.Refused()) {
        state.SkipWithError("the map was refused");
        return std::nullopt;
    }
    return map;
}

// The text tessary-dump writes for the largest map, made once.
const std::string& FinishedText(RecordText records) {
    static const auto make = [](RecordText kind) {
        const tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
        std::ostringstream text;
        if (!map.Refused()) {
            tessary::dump::WriteMapText(text, map.Decoded(), map.DecoderLines, kind);
        }
        return std::move(text).str();
    };
    static const std::string bytes = make(RecordText::Bytes);
    static const std::string fields = make(RecordText::Fields);
    return records == RecordText::Fields ? fields : bytes;
}

// Writes the finished text as WriteMapText hands its text to the stream: a piece at a time
// copied into a buffer that already exists, then written.
void WriteSameBytes(std::ostream& out, const std::string& text, std::string& buffer) {
    for (std::size_t at = 0; at < text.size(); at += tessary::dump::kTextPieceSize) {
        buffer.assign(text, at, tessary::dump::kTextPieceSize);
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    }
}

// The floor under the text: the same bytes written to /dev/null.
void WriteSameBytesRepeatedly(benchmark::State& state, RecordText records) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    const std::string& text = FinishedText(records);
    if (text.empty()) {
        state.SkipWithError("the map was refused");
        return;
    }
    std::string buffer;
    buffer.reserve(tessary::dump::kTextPieceSize);
    for (auto _ : state) {
        WriteSameBytes(devNull, text, buffer);
        benchmark::ClobberMemory();
    }
    // A label, not a counter: the CSV reporter wants the same counters in every run.
    state.SetLabel(std::to_string(text.size() / 1000) + " kB of text");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteSameBytes(benchmark::State& state) {
    WriteSameBytesRepeatedly(state, RecordText::Bytes);
}
BENCHMARK(BM_WriteSameBytes);

void BM_WriteSameFieldsBytes(benchmark::State& state) {
    WriteSameBytesRepeatedly(state, RecordText::Fields);
}
BENCHMARK(BM_WriteSameFieldsBytes);

// The floor under the whole program: the map loaded as tessary-dump loads it, into a store of
// its own, then the same bytes written to /dev/null.
void LoadAndWriteSameBytesRepeatedly(benchmark::State& state, RecordText records) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    const std::string& text = FinishedText(records);
    if (text.empty()) {
        state.SkipWithError("the map was refused");
        return;
    }
    std::string buffer;
    buffer.reserve(tessary::dump::kTextPieceSize);
    for (auto _ : state) {
        const tessary::dump::LoadedMap map = tessary::dump::LoadMap(LargestMapPath());
        benchmark::DoNotOptimize(map.Refused());
        WriteSameBytes(devNull, text, buffer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}

void BM_LoadAndWriteSameBytes(benchmark::State& state) {
    LoadAndWriteSameBytesRepeatedly(state, RecordText::Bytes);
}
BENCHMARK(BM_LoadAndWriteSameBytes);

void BM_LoadAndWriteSameFieldsBytes(benchmark::State& state) {
    LoadAndWriteSameBytesRepeatedly(state, RecordText::Fields);
}
BENCHMARK(BM_LoadAndWriteSameFieldsBytes);

// The text alone, from a map loaded once.
void WriteTextRepeatedly(benchmark::State& state, RecordText records) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    const std::optional<tessary::dump::LoadedMap> map = LoadLargestMap(state);
    if (!map.has_value()) {
        return;
    }
    for (auto _ : state) {
        tessary::dump::WriteMapText(devNull, map->Decoded(), map->DecoderLines, records);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}

void BM_TextOnly(benchmark::State& state) {
    WriteTextRepeatedly(state, RecordText::Bytes);
}
BENCHMARK(BM_TextOnly);

void BM_FieldsTextOnly(benchmark::State& state) {
    WriteTextRepeatedly(state, RecordText::Fields);
}
BENCHMARK(BM_FieldsTextOnly);

// The least the values alone cost: every field value of every record, decoded beforehand,
// written as a decimal number into memory that is already there, with no names and no
// separators: what of the --fields text is arithmetic rather than writing.
void BM_FormatFieldValuesOnly(benchmark::State& state) {
    const std::optional<tessary::dump::LoadedMap> map = LoadLargestMap(state);
    if (!map.has_value()) {
        return;
    }
    std::vector<std::int64_t> values;
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        const tessary::KindRecords& table = map->Decoded().Records(kind);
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
    state.SetLabel(std::to_string(values.size()) + " fields");
}
BENCHMARK(BM_FormatFieldValuesOnly);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(
        argc, argv,
        {
            {"BM_DumpToDevNull", "BM_LoadAndWriteSameBytes", 5.0},
            {"BM_TextOnly", "BM_WriteSameBytes", 12.0},
            {"BM_FieldsToDevNull", "BM_LoadAndWriteSameFieldsBytes", 8.0},
            {"BM_FieldsTextOnly", "BM_WriteSameFieldsBytes", 15.0},
            {"BM_FormatFieldValuesOnly", "BM_WriteSameFieldsBytes", 0.0},
            {"BM_FieldsTextOnly", "BM_FormatFieldValuesOnly", 2.0},
            {"BM_FieldsWhereToDevNull", "BM_BareDecode", 3.0},
            {"BM_FieldsWhereToDevNull", "BM_LoadAsTheDumpDoes", 0.0},
        });
}
