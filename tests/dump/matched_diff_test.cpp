#include <gtest/gtest.h>

#include <functional>
#include <string>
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

}  // namespace
}  // namespace testmap
