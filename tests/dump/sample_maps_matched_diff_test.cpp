#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "matched_diff_lines.h"

// A real map of 235 sectors, 2052 walls and 824 sprites, edited by the test the way a map
// editor edits it, against the map as it was: the matched diff names exactly the records the
// edit touched.
namespace testmap {
namespace {

class SampleMapEdits : public testing::Test {
  protected:
    void SetUp() override {
        const std::string folder = SampleMapsFolder();
        if (folder.empty()) {
            GTEST_SKIP() << "no sample maps beside the project";
        }
        original_ = RecipeOf(ReadFileBytes(folder + "/E1M1ZDF.map"));
        ASSERT_EQ(original_.records[kSector].size(), 235u);
        ASSERT_EQ(original_.records[kWall].size(), 2052u);
        ASSERT_EQ(original_.records[kSprite].size(), 824u);
    }

    MapRecipe original_;
};

struct EditCase {
    std::string name;
    std::function<void(MapRecipe&)> edit;
    bool listMoves;
    std::vector<std::string> report;
};

// Records of E1M1ZDF the edits touch:
// - sector 102 holds walls 999-1002; wall 1000 runs from (-4352, 32768) to (-5376, 32768)
//   with no wall on its other side;
// - sector 101 holds walls 987-998 and sector 98 walls 939-956; wall 996 runs from
//   (-384, 16448) to (-320, 16512), and wall 948 is its other side;
// - sprite 400 is a marker-free sprite with an extra record in sector 114; sprite 500 has
//   texture 563.
TEST_F(SampleMapEdits, ReportExactlyTheEditedRecords) {
    const std::vector<EditCase> cases = {
        {"identical",
         [](MapRecipe&) {},
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 235 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 824 unchanged"}},
        // One click in the editor: a point inserted in the middle of wall 1000.
        {"a wall split",
         [](MapRecipe& map) { SplitWall(map, 1000, -4864, 32768); },
         true,
         {"NumWalls: 2052 -> 2053",
          "sector: 1 changed, 0 deleted, 0 inserted, 0 moved, 234 unchanged",
          "sector 102: wallnum 4 -> 5",
          "wall: 1 changed, 0 deleted, 1 inserted, 1051 moved, 1000 unchanged",
          "wall 1000: point2 1001 (B 1002) -> 1001 (inserted)", "wall B 1001: inserted",
          "walls A 1001-2051 = B 1002-2052, moved by +1",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 824 unchanged"}},
        // A point inserted in a wall between two sectors splits both its sides.
        {"a two-sided wall split",
         [](MapRecipe& map) { SplitWall(map, 996, -352, 16480); },
         false,
         {"NumWalls: 2052 -> 2054",
          "sector: 2 changed, 0 deleted, 0 inserted, 0 moved, 233 unchanged",
          "sector 98: wallnum 18 -> 19", "sector 101: wallnum 12 -> 13",
          "wall: 2 changed, 0 deleted, 2 inserted, 1102 moved, 948 unchanged",
          "wall 948: point2 949 (B 950) -> 949 (inserted), nextwall 996 (B 997) -> 998 (inserted)",
          std::string("wall A 996 = B 997: point2 997 (B 999) -> 998 (inserted), ") +
              "nextwall 948 -> 949 (inserted)",
          "wall B 949: inserted", "wall B 998: inserted",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 824 unchanged"}},
        {"a sprite deleted from the middle",
         [](MapRecipe& map) { EraseRecord(map, kSprite, 400); },
         true,
         {"NumSprites: 824 -> 823",
          "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 235 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 0 changed, 1 deleted, 0 inserted, 423 moved, 400 unchanged",
          "sprite A 400: deleted", "sprites A 401-823 = B 400-822, moved by -1"}},
        {"a sector appended with its walls",
         [](MapRecipe& map) {
             AppendSector(map, map.records[kSector][102],
                          {{70000, 70000}, {71024, 70000}, {71024, 71024}, {70000, 71024}},
                          map.records[kWall][1000]);
         },
         false,
         {"NumSectors: 235 -> 236", "NumWalls: 2052 -> 2056",
          "sector: 0 changed, 0 deleted, 1 inserted, 0 moved, 235 unchanged",
          "sector B 235: inserted",
          "wall: 0 changed, 0 deleted, 4 inserted, 0 moved, 2052 unchanged",
          "walls B 2052-2055: inserted",
          "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 824 unchanged"}},
        // Sprite 0 is a link sprite, which sprite 456 owns back; every one of the 640 x-sprites
        // holds 0 in target and burnSource, which names no sprite.
        {"sprite 0 deleted",
         [](MapRecipe& map) { EraseRecord(map, kSprite, 0); },
         false,
         {"NumSprites: 824 -> 823",
          "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 235 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 1 changed, 1 deleted, 0 inserted, 822 moved, 0 unchanged",
          "sprite A 456 = B 455: owner 0 (deleted) -> -1", "sprite A 0: deleted"}},
        {"two sprites swapped",
         [](MapRecipe& map) { SwapRecords(map, kSprite, 300, 700); },
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 235 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 2 moved, 822 unchanged",
          "sprite A 300 = B 700, moved by +400", "sprite A 700 = B 300, moved by -400"}},
        // A copy of sprite 100 placed elsewhere is inserted before sprite 200; then sprite 500,
        // now 501, gets another texture.
        {"a field changed after an insertion",
         [](MapRecipe& map) {
             Record copy = map.records[kSprite][100];
             SetField(copy, kSprite, RecordArea::Base, "x", -4000);
             InsertRecord(map, kSprite, 200, copy);
             Set(map, kSprite, 501, "picnum", 564);
         },
         false,
         {"NumSprites: 824 -> 825",
          "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 235 unchanged",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 1 changed, 0 deleted, 1 inserted, 623 moved, 200 unchanged",
          "sprite A 500 = B 501: picnum 563 -> 564", "sprite B 200: inserted"}},
        // The first ten sectors moved to the end and the last hundred sprites to the front,
        // every reference renumbered: nothing differs but where the records stand.
        {"renumbered",
         [](MapRecipe& map) {
             std::vector<int> sectors(235);
             std::iota(sectors.begin(), sectors.end(), 0);
             std::rotate(sectors.begin(), sectors.begin() + 10, sectors.end());
             ReorderRecords(map, kSector, sectors);
             std::vector<int> sprites(824);
             std::iota(sprites.begin(), sprites.end(), 0);
             std::rotate(sprites.begin(), sprites.begin() + 724, sprites.end());
             ReorderRecords(map, kSprite, sprites);
         },
         true,
         {"sector: 0 changed, 0 deleted, 0 inserted, 235 moved, 0 unchanged",
          "sectors A 0-9 = B 225-234, moved by +225", "sectors A 10-234 = B 0-224, moved by -10",
          "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 2052 unchanged",
          "sprite: 0 changed, 0 deleted, 0 inserted, 824 moved, 0 unchanged",
          "sprites A 0-723 = B 100-823, moved by +100",
          "sprites A 724-823 = B 0-99, moved by -724"}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapRecipe edited = original_;
        c.edit(edited);
        EXPECT_EQ(MatchedDiffLines(original_, edited, c.listMoves), c.report);
    }
}

// MONTEST holds 345 x-sprites, each with 0 (no sprite) in target and burnSource, and a
// teleport sector, 100, whose marker1, which a teleport never reads, holds 0: deleting sprite 0,
// the player's start, changes none of them. Sprites 435-441 hold a stale 0 in index, which the
// game overwrites with each sprite's own number as it loads the map: the diff leaves index out,
// so every sprite after the deleted one only moved. With every field compared, those seven show
// the stale number, which named the deleted sprite.
TEST(SampleMapsMatchedDiff, DeletingSpriteZeroChangesOnlyWhatNamedIt) {
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    const MapRecipe original = RecipeOf(ReadFileBytes(folder + "/MONTEST.map"));
    ASSERT_EQ(original.records[kSprite].size(), 442u);
    ASSERT_EQ(GetField(original.records[kSector][100], kSector, RecordArea::Extra, "marker1"), 0);
    MapRecipe edited = original;
    EraseRecord(edited, kSprite, 0);
    const std::vector<std::string> expected = {
        "NumSprites: 442 -> 441",
        "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 162 unchanged",
        "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 1166 unchanged",
        "sprite: 0 changed, 1 deleted, 0 inserted, 441 moved, 0 unchanged", "sprite A 0: deleted"};
    EXPECT_EQ(MatchedDiffLines(original, edited), expected);

    std::vector<std::string> withEveryField = {
        "NumSprites: 442 -> 441",
        "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 162 unchanged",
        "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 1166 unchanged",
        "sprite: 7 changed, 1 deleted, 0 inserted, 434 moved, 0 unchanged"};
    for (int sprite = 435; sprite <= 441; ++sprite) {
        withEveryField.push_back("sprite A " + std::to_string(sprite) + " = B " +
                                 std::to_string(sprite - 1) + ": index 0 (deleted) -> -1");
    }
    withEveryField.emplace_back("sprite A 0: deleted");
    EXPECT_EQ(MatchedDiffLines(original, edited, false, tessary::fields::ComparedFields::All),
              withEveryField);
}

// Every real map against every other, and against itself: the matching settles, each record
// of A is unchanged, moved, changed or deleted and each of B unchanged, moved, changed or
// inserted, every changed record names a change, and a map differs from itself in nothing.
TEST(SampleMapsMatchedDiff, EveryPairAccountsForEveryRecord) {
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    std::vector<std::unique_ptr<tessary::Map>> stores;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".map") {
            stores.push_back(MapOf(RecipeOf(ReadFileBytes(entry.path().string()))));
            names.push_back(entry.path().filename().string());
        }
    }
    ASSERT_FALSE(stores.empty());
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
    for (std::size_t i = 0; i < stores.size(); ++i) {
        for (std::size_t j = 0; j < stores.size(); ++j) {
            SCOPED_TRACE(names[i] + " against " + names[j]);
            const tessary::diff::MatchedMapDiff diff =
                tessary::diff::DiffMatched(*stores[i], *stores[j], readings);
            EXPECT_EQ(diff.Any(), i != j);
            EXPECT_TRUE(diff.Settled) << diff.Rounds << " rounds";
            for (const tessary::diff::MatchedKindDiff& kind : diff.Kinds) {
                const auto kept =
                    static_cast<std::int32_t>(kind.Changed.size() + kind.Moved().size()) +
                    kind.UnchangedInPlace();
                EXPECT_EQ(kept + static_cast<std::int32_t>(kind.Deleted().size()), kind.CountA());
                EXPECT_EQ(kept + static_cast<std::int32_t>(kind.Inserted().size()), kind.CountB());
                EXPECT_EQ(kind.CountA(), stores[i]->Records(kind.Kind).Count);
                EXPECT_EQ(kind.CountB(), stores[j]->Records(kind.Kind).Count);
                for (const tessary::diff::ChangedRecord& changed : kind.Changed) {
                    EXPECT_TRUE(changed.Differences.Any()) << "record " << changed.A;
                }
            }
        }
    }
}

}  // namespace
}  // namespace testmap
