#include "random_edits.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "map_editor.h"

namespace testmap {

namespace {

// Removes the point where wall starts, as an editor deletes a vertex: the wall before it in its
// loop ends where wall ended, the wall on its other side loses its partner.
void JoinWall(MapRecipe& map, int wall) {
    const int sector = SectorOfWall(map, wall);
    const std::int64_t first = Get(map, kSector, sector, "wallptr");
    const std::int64_t count = Get(map, kSector, sector, "wallnum");
    const std::int64_t before = wall == first ? first + count - 1 : wall - 1;
    const std::int64_t other = Get(map, kWall, wall, "nextwall");
    Set(map, kWall, static_cast<int>(before), "point2", Get(map, kWall, wall, "point2"));
    if (other >= 0) {
        Set(map, kWall, static_cast<int>(other), "nextsector", -1);
    }
    Set(map, kSector, sector, "wallnum", count - 1);
    EraseRecord(map, kWall, wall);
    // The sector's walls still start where they started.
    Set(map, kSector, sector, "wallptr", first);
}

}  // namespace

// A split may insert two walls where a join deletes one, so further joins bring the walls back
// to the 8192 a map can hold.
MapRecipe EditedAtRandom(const MapRecipe& original, int perMille, std::uint32_t seed,
                         const EditScope& scope) {
    MapRecipe map = original;
    std::mt19937 random(seed);
    auto pick = [&](std::size_t count) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    };
    // An index in kind's scope.
    auto pickIn = [&](Kind kind) {
        const auto size = static_cast<int>(map.records[kind].size());
        const int first = scope.First.at(kind);
        const int end = scope.End.at(kind) < 0 ? size : std::min(scope.End.at(kind), size);
        return first + pick(static_cast<std::size_t>(end - first));
    };
    for (const Kind kind : {kSector, kWall, kSprite}) {
        const int inScope = (scope.End.at(kind) < 0 ? static_cast<int>(map.records[kind].size())
                                                    : scope.End.at(kind)) -
                            scope.First.at(kind);
        const int edits = inScope * perMille / 1000;
        for (int edit = 0; edit < edits; ++edit) {
            const int at = pickIn(kind);
            switch (edit % 3) {
                case 0:  // insertion
                    if (kind == kWall) {
                        const std::int64_t x = Get(map, kWall, at, "x");
                        const std::int64_t y = Get(map, kWall, at, "y");
                        const auto next = static_cast<int>(Get(map, kWall, at, "point2"));
                        SplitWall(map, at,
                                  static_cast<std::int32_t>((x + Get(map, kWall, next, "x")) / 2),
                                  static_cast<std::int32_t>((y + Get(map, kWall, next, "y")) / 2));
                    } else if (kind == kSector) {
                        // Sectors appended by edits of other scopes stand apart.
                        const std::int32_t corner =
                            200000 + 2048 * (edit + scope.First.at(kSector));
                        AppendSector(map, map.records[kSector][static_cast<std::size_t>(at)],
                                     {{corner, corner},
                                      {corner + 1024, corner},
                                      {corner + 1024, corner + 1024},
                                      {corner, corner + 1024}},
                                     map.records[kWall][0]);
                    } else {
                        Record copy = map.records[kSprite][static_cast<std::size_t>(at)];
                        SetField(copy, kSprite, RecordArea::Base, "x", 300000 + edit);
                        InsertRecord(map, kSprite, pickIn(kSprite), copy);
                    }
                    break;
                case 1:  // deletion
                    if (kind == kWall) {
                        JoinWall(map, at);
                    } else if (kind == kSector) {
                        EraseSector(map, at);
                    } else {
                        EraseRecord(map, kind, at);
                    }
                    break;
                default:  // change
                    Set(map, kind, at, kind == kSector ? "floorpicnum" : "picnum", 4000 + edit);
                    break;
            }
        }
    }
    while (map.records[kWall].size() > static_cast<std::size_t>(tessary::kSlotCapacity)) {
        JoinWall(map, pick(map.records[kWall].size()));
    }
    return map;
}

}  // namespace testmap
