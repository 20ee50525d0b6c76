#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid_level.h"
#include "matched_diff_lines.h"

// The matched diff of a small grid level against itself edited the way a map editor edits.
namespace testmap {
namespace {

// 2 x 2 sectors with one wall per side: sector s owns walls 4s..4s+3 (top, right, bottom,
// left, clockwise from its top left corner) and sprite s. Walls 1 and 7 are the two sides of
// the wall between sectors 0 and 1; wall 0, the top of sector 0, runs from (0, 0) to
// (1024, 0) and is one-sided. Sector 3, wall 5 and sprite 1 have extra records.
MapRecipe SmallGrid() {
    return GridLevel({2, 2, 1, 1});
}

struct ReportCase {
    std::string name;
    std::function<void(MapRecipe&)> edit;
    bool listMoves;
    std::vector<std::string> report;
};

TEST(MatchedDiff, ReportsExactlyTheEditedRecords) {
    const std::vector<ReportCase> cases = {
        {"identical",
         [](MapRecipe&) {},
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
        {"a one-sided wall split",
         [](MapRecipe& map) { SplitWall(map, 0, 512, 0); },
         true,
         {"NumWalls: 16 -> 17", "sector: 1 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
          "sector 0: wallnum 4 -> 5",
          "wall: 1 changed, 0 deleted, 1 inserted, 15 moved, 0 unchanged",
          "wall 0: point2 1 (B 2) -> 1 (inserted)", "wall B 1: inserted",
          "walls A 1-15 = B 2-16, moved by +1",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
        // Both sides of the wall between sectors 0 and 1 split: wall 1 ends at the new wall 2
        // and faces the new wall 9 on the other side; wall 7, now 8, faces wall 2.
        {"a two-sided wall split",
         [](MapRecipe& map) { SplitWall(map, 1, 1024, 512); },
         true,
         {"NumWalls: 16 -> 18", "sector: 2 changed, 0 deleted, 0 inserted, 0 moved, 2 unchanged",
          "sector 0: wallnum 4 -> 5", "sector 1: wallnum 4 -> 5",
          "wall: 2 changed, 0 deleted, 2 inserted, 13 moved, 1 unchanged",
          "wall 1: point2 2 (B 3) -> 2 (inserted), nextwall 7 (B 8) -> 9 (inserted)",
          "wall A 7 = B 8: point2 4 (B 5) -> 9 (inserted), nextwall 1 -> 2 (inserted)",
          "wall B 2: inserted", "wall B 9: inserted", "walls A 2-6 = B 3-7, moved by +1",
          "walls A 8-15 = B 10-17, moved by +2",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
        {"a sprite deleted",
         [](MapRecipe& map) { EraseRecord(map, kSprite, 1); },
         true,
         {"NumSprites: 4 -> 3", "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 1 deleted, 0 inserted, 2 moved, 1 unchanged", "sprite A 1: deleted",
          "sprites A 2-3 = B 1-2, moved by -1"}},
        {"two sprites swapped",
         [](MapRecipe& map) { SwapRecords(map, kSprite, 0, 3); },
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 2 moved, 2 unchanged",
          "sprite A 0 = B 3, moved by +3", "sprite A 3 = B 0, moved by -3"}},
        {"a sector appended with its walls",
         [](MapRecipe& map) {
             AppendSector(map, map.records[kSector][0], {{0, 3000}, {500, 3000}, {500, 3500}},
                          map.records[kWall][0]);
         },
         true,
         {"NumSectors: 4 -> 5", "NumWalls: 16 -> 19",
          "sector: 0 changed, 0 deleted, 1 inserted, 0 moved, 4 unchanged", "sector B 4: inserted",
          "wall: 0 changed, 0 deleted, 3 inserted, 0 moved, 16 unchanged",
          "walls B 16-18: inserted",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
        // Sprite 3 gets another texture after a sprite was inserted before it.
        {"a field changed after an insertion",
         [](MapRecipe& map) {
             Record inserted = map.records[kSprite][0];
             SetField(inserted, kSprite, RecordArea::Base, "x", 100);
             InsertRecord(map, kSprite, 1, inserted);
             Set(map, kSprite, 3, "picnum", 9);
         },
         false,
         {"NumSprites: 4 -> 5", "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 1 changed, 0 deleted, 1 inserted, 2 moved, 1 unchanged",
          "sprite A 2 = B 3: picnum 2002 -> 9", "sprite B 1: inserted"}},
        // The sectors in another order, every reference to them following: nothing differs
        // but where they stand.
        {"sectors renumbered",
         [](MapRecipe& map) {
             ReorderRecords(map, kSector, {1, 2, 3, 0});
         },
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 4 moved, 0 unchanged",
          "sector A 0 = B 3, moved by +3", "sectors A 1-3 = B 0-2, moved by -1",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRecipe a = SmallGrid();
        MapRecipe b = a;
        c.edit(b);
        EXPECT_EQ(MatchedDiffLines(a, b, c.listMoves), c.report);
    }
}

// What an editor saves in the fields the game rewrites on load (a sprite's index, an extra
// record's reference): each record's own number, kept up to date through an edit, or the
// number the record had before it, as editors that never update them save it.
enum class SavedNumbers { Fresh, Stale };

// Each record's own number plus offset in index and reference.
void NumberRecords(MapRecipe& map, std::int64_t offset) {
    for (const Kind kind : {kSector, kWall, kSprite}) {
        for (std::size_t index = 0; index < map.records[kind].size(); ++index) {
            Record& record = map.records[kind][index];
            const std::int64_t number = static_cast<std::int64_t>(index) + offset;
            if (kind == kSprite) {
                SetField(record, kind, RecordArea::Base, "index", number);
            }
            if (!record.extra.empty()) {
                SetField(record, kind, RecordArea::Extra, "reference", number);
            }
        }
    }
}

// Subtracts offset from index and reference wherever they hold at least offset.
void UnshiftNumbers(MapRecipe& map, std::int64_t offset) {
    for (const Kind kind : {kSector, kWall, kSprite}) {
        for (Record& record : map.records[kind]) {
            const auto unshift = [&](RecordArea area, std::string_view name) {
                const std::int64_t number = GetField(record, kind, area, name);
                if (number >= offset) {
                    SetField(record, kind, area, name, number - offset);
                }
            };
            if (kind == kSprite) {
                unshift(RecordArea::Base, "index");
            }
            if (!record.extra.empty()) {
                unshift(RecordArea::Extra, "reference");
            }
        }
    }
}

// Map a with fresh numbers, and b, a edited, with fresh or stale ones. The editor renumbers
// every field naming a record, so stale numbers are carried through the edit out of the
// records' range, where they name none.
std::pair<MapRecipe, MapRecipe> EditedPair(const std::function<void(MapRecipe&)>& edit,
                                           SavedNumbers saved) {
    constexpr std::int64_t kOutOfRange = 1000;
    MapRecipe a = SmallGrid();
    NumberRecords(a, 0);
    MapRecipe b = a;
    if (saved == SavedNumbers::Stale) {
        NumberRecords(b, kOutOfRange);
    }
    edit(b);
    if (saved == SavedNumbers::Fresh) {
        NumberRecords(b, 0);
    } else {
        UnshiftNumbers(b, kOutOfRange);
    }
    return {a, b};
}

struct RenumberCase {
    std::string name;
    std::function<void(MapRecipe&)> edit;
    std::vector<std::string> report;
};

// Edits that only renumber records leave every other record unchanged or moved, whether the
// maps hold fresh or stale numbers in index and reference: the report names the edited records
// alone.
TEST(MatchedDiff, RenumberingNamesOnlyTheEditedRecords) {
    const std::vector<RenumberCase> cases = {
        // Sprite 1 has an extra record; sprites 2 and 3 take its place and the one after.
        {"a sprite deleted",
         [](MapRecipe& map) { EraseRecord(map, kSprite, 1); },
         {"NumSprites: 4 -> 3", "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 1 deleted, 0 inserted, 2 moved, 1 unchanged", "sprite A 1: deleted",
          "sprites A 2-3 = B 1-2, moved by -1"}},
        {"a sprite inserted first",
         [](MapRecipe& map) {
             Record inserted = map.records[kSprite][1];
             SetField(inserted, kSprite, RecordArea::Base, "x", 100);
             InsertRecord(map, kSprite, 0, inserted);
         },
         {"NumSprites: 4 -> 5", "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 0 deleted, 1 inserted, 4 moved, 0 unchanged", "sprite B 0: inserted",
          "sprites A 0-3 = B 1-4, moved by +1"}},
        // Sector 3 has an extra record, which moves with it to 0.
        {"a sector moved to the front",
         [](MapRecipe& map) {
             ReorderRecords(map, kSector, {3, 0, 1, 2});
         },
         {"sector: 0 changed, 0 deleted, 0 inserted, 4 moved, 0 unchanged",
          "sectors A 0-2 = B 1-3, moved by +1", "sector A 3 = B 0, moved by -3",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 16 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
        // Wall 5's extra record moves to 6 behind the new wall 1.
        {"a wall split before a wall with an extra record",
         [](MapRecipe& map) { SplitWall(map, 0, 512, 0); },
         {"NumWalls: 16 -> 17", "sector: 1 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
          "sector 0: wallnum 4 -> 5",
          "wall: 1 changed, 0 deleted, 1 inserted, 15 moved, 0 unchanged",
          "wall 0: point2 1 (B 2) -> 1 (inserted)", "wall B 1: inserted",
          "walls A 1-15 = B 2-16, moved by +1",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 4 unchanged"}},
    };
    for (const RenumberCase& c : cases) {
        for (const SavedNumbers saved : {SavedNumbers::Fresh, SavedNumbers::Stale}) {
            SCOPED_TRACE(c.name + (saved == SavedNumbers::Fresh ? ", fresh" : ", stale"));
            const auto [a, b] = EditedPair(c.edit, saved);
            EXPECT_EQ(MatchedDiffLines(a, b, true), c.report);
            if (saved == SavedNumbers::Stale) {
                EXPECT_NE(MatchedDiffLines(a, b, true, tessary::fields::ComparedFields::All),
                          c.report)
                    << "compared too, the stale numbers show";
            }
        }
    }
}

}  // namespace
}  // namespace testmap
