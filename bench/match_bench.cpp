#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dump/dump_program.h"
#include "grid_level.h"
#include "map_editor.h"
#include "mapfile/map_decoder.h"
#include "match/matched_diff.h"
#include "ratio_reporter.h"

// Matching the records of two maps of 8192 walls each (1024 sectors, 4096 sprites), the second
// the first with a share of its records inserted, deleted or changed at random places the way
// a map editor does it, against the bare decode of the first in the same run; and how the
// cost grows with the share edited.
namespace {

using testmap::kSector;
using testmap::kSprite;
using testmap::kWall;
using testmap::MapRecipe;
using testmap::RecordArea;

const MapRecipe& Original() {
    static const MapRecipe recipe = testmap::GridLevel(testmap::LargestGridLevel());
    return recipe;
}

// Removes the point where wall starts, as an editor deletes a vertex: the wall before it in its
// loop ends where wall ended, the wall on its other side loses its partner.
void JoinWall(MapRecipe& map, int wall) {
    const int sector = testmap::SectorOfWall(map, wall);
    const std::int64_t first = testmap::Get(map, kSector, sector, "wallptr");
    const std::int64_t count = testmap::Get(map, kSector, sector, "wallnum");
    const std::int64_t before = wall == first ? first + count - 1 : wall - 1;
    const std::int64_t other = testmap::Get(map, kWall, wall, "nextwall");
    testmap::Set(map, kWall, static_cast<int>(before), "point2",
                 testmap::Get(map, kWall, wall, "point2"));
    if (other >= 0) {
        testmap::Set(map, kWall, static_cast<int>(other), "nextsector", -1);
    }
    testmap::Set(map, kSector, sector, "wallnum", count - 1);
    testmap::EraseRecord(map, kWall, wall);
    // The sector's walls still start where they started.
    testmap::Set(map, kSector, sector, "wallptr", first);
}

// Deletes a sector with its walls; the walls on their other sides lose their partners.
void EraseSector(MapRecipe& map, int sector) {
    const auto first = static_cast<int>(testmap::Get(map, kSector, sector, "wallptr"));
    const auto count = static_cast<int>(testmap::Get(map, kSector, sector, "wallnum"));
    for (int wall = first + count - 1; wall >= first; --wall) {
        testmap::EraseRecord(map, kWall, wall);
    }
    testmap::EraseRecord(map, kSector, sector);
}

// Edits perMille thousandths of each kind's records, insertions, deletions and changes in turn,
// each at a random place chosen with a fixed seed. A split may insert two walls where a join
// deletes one, so further joins bring the walls back to the 8192 a map can hold.
MapRecipe Edited(int perMille) {
    MapRecipe map = Original();
    std::mt19937 random(20240611U + static_cast<unsigned>(perMille));
    auto pick = [&](std::size_t count) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    };
    for (const testmap::Kind kind : {kSector, kWall, kSprite}) {
        const auto edits = static_cast<int>(map.records[kind].size()) * perMille / 1000;
        for (int edit = 0; edit < edits; ++edit) {
            const int at = pick(map.records[kind].size());
            switch (edit % 3) {
                case 0:  // insertion
                    if (kind == kWall) {
                        const std::int64_t x = testmap::Get(map, kWall, at, "x");
                        const std::int64_t y = testmap::Get(map, kWall, at, "y");
                        const auto next = static_cast<int>(testmap::Get(map, kWall, at, "point2"));
                        testmap::SplitWall(map, at,
                                           static_cast<std::int32_t>(
                                               (x + testmap::Get(map, kWall, next, "x")) / 2),
                                           static_cast<std::int32_t>(
                                               (y + testmap::Get(map, kWall, next, "y")) / 2));
                    } else if (kind == kSector) {
                        const std::int32_t corner = 200000 + 2048 * edit;
                        testmap::AppendSector(map,
                                              map.records[kSector][static_cast<std::size_t>(at)],
                                              {{corner, corner},
                                               {corner + 1024, corner},
                                               {corner + 1024, corner + 1024},
                                               {corner, corner + 1024}},
                                              map.records[kWall][0]);
                    } else {
                        testmap::Record copy = map.records[kSprite][static_cast<std::size_t>(at)];
                        testmap::SetField(copy, kSprite, RecordArea::Base, "x", 300000 + edit);
                        testmap::InsertRecord(map, kSprite, pick(map.records[kSprite].size()),
                                              copy);
                    }
                    break;
                case 1:  // deletion
                    if (kind == kWall) {
                        JoinWall(map, at);
                    } else if (kind == kSector) {
                        EraseSector(map, at);
                    } else {
                        testmap::EraseRecord(map, kind, at);
                    }
                    break;
                default:  // change
                    testmap::Set(map, kind, at, kind == kSector ? "floorpicnum" : "picnum",
                                 4000 + edit);
                    break;
            }
        }
    }
    while (map.records[kWall].size() > static_cast<std::size_t>(tessary::kSlotCapacity)) {
        JoinWall(map, pick(map.records[kWall].size()));
    }
    return map;
}

struct StorePair {
    std::vector<std::uint8_t> bytesA;
    std::unique_ptr<tessary::PanelStore> a;
    std::unique_ptr<tessary::PanelStore> b;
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
        pair->a = testmap::StoreOf(Original());
        pair->b = testmap::StoreOf(edited);
        pair->pathA = testmap::WriteTempFile("match-a.map", pair->bytesA);
        pair->pathB = testmap::WriteTempFile("match-b-" + std::to_string(perMille) + ".map",
                                             testmap::WriteMap(edited));
    }
    return *pair;
}

// The baseline: decoding the first map's bytes into a store that already exists.
void BM_BareDecode(benchmark::State& state) {
    const StorePair& maps = Stores(0);
    auto store = std::make_unique<tessary::PanelStore>();
    tessary::SetStartupValues(*store);
    tessary::MapObserver quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessary::DecodeMap(maps.bytesA, *store, quiet));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareDecode);

// Matching and comparing every record, for perMille thousandths of the records edited.
void BM_Match(benchmark::State& state) {
    const auto perMille = static_cast<int>(state.range(0));
    const StorePair& maps = Stores(perMille);
    const tessary::match::RecordLayouts layouts = tessary::match::CatalogueLayouts();
    tessary::match::MatchedMapDiff diff;
    for (auto _ : state) {
        diff = tessary::match::DiffMatched(*maps.a, *maps.b, layouts);
        benchmark::DoNotOptimize(diff);
    }
    std::int64_t edited = 0;
    for (const auto& kind : diff.Kinds) {
        edited += static_cast<std::int64_t>(kind.Changed.size() + kind.Deleted.size() +
                                            kind.Inserted.size());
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
