#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "match/map_digest.h"
#include "match/map_matching.h"
#include "match/matched_diff.h"

namespace testmap {
namespace {

using tessary::match::CatalogueLayouts;
using tessary::match::MapDigest;
using tessary::match::MapMatching;
using tessary::match::MatchMaps;
using tessary::match::RecordLayouts;

using Counterparts = std::vector<std::int32_t>;

// A grid of 2 x 2 sectors with one wall per side: sector s owns walls 4s..4s+3 (top, right,
// bottom, left) and sprite s. Walls 1 and 7 are the two sides of the wall between sectors 0
// and 1; walls 0 and 4 are one-sided.
MapRecipe SmallGrid() {
    return GridLevel({2, 2, 1, 1});
}

// Every sector holds the same but for its walls, so only references tell them apart.
MapRecipe LookAlikeSectors() {
    MapRecipe recipe = SmallGrid();
    for (int sector = 1; sector < 4; ++sector) {
        Record& record = recipe.records[kSector][sector];
        const std::int64_t wallptr = GetField(record, kSector, RecordArea::Base, "wallptr");
        record = recipe.records[kSector][0];
        SetField(record, kSector, RecordArea::Base, "wallptr", wallptr);
    }
    return recipe;
}

Counterparts Identity(std::size_t count) {
    Counterparts counterparts(count);
    for (std::size_t i = 0; i < count; ++i) {
        counterparts[i] = static_cast<std::int32_t>(i);
    }
    return counterparts;
}

struct MatchingCase {
    std::string name;
    std::function<MapRecipe()> before;
    std::function<void(MapRecipe&)> edit;
    Counterparts sectors;  // AToB of each kind
    Counterparts walls;
    Counterparts sprites;
    // Whether records look alike but for their references, so that only a round reading them
    // through the matching can pair them right: the matching then changes after the first.
    bool refined = false;
};

MapMatching Match(const MapRecipe& a, const MapRecipe& b) {
    static const RecordLayouts layouts = CatalogueLayouts();
    const auto storeA = StoreOf(a);
    const auto storeB = StoreOf(b);
    const auto references = tessary::match::FindReferenceFields(layouts, *storeA, *storeB);
    return MatchMaps(MapDigest(*storeA, layouts, references),
                     MapDigest(*storeB, layouts, references));
}

TEST(MatchMaps, FindsEveryRecordsCounterpartAfterAnEdit) {
    const std::vector<MatchingCase> cases = {
        {"identical", SmallGrid, [](MapRecipe&) {}, Identity(4), Identity(16), Identity(4)},
        {"a one-sided wall split",
         SmallGrid,
         [](MapRecipe& map) { SplitWall(map, 0, 512, 0); },
         Identity(4),
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         Identity(4)},
        {"a two-sided wall split",
         SmallGrid,
         [](MapRecipe& map) { SplitWall(map, 1, 1024, 512); },
         Identity(4),
         {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17},
         Identity(4)},
        {"a sprite deleted",
         SmallGrid,
         [](MapRecipe& map) { EraseRecord(map, kSprite, 1); },
         Identity(4),
         Identity(16),
         {0, -1, 1, 2}},
        {"two sprites swapped",
         SmallGrid,
         [](MapRecipe& map) { SwapRecords(map, kSprite, 0, 3); },
         Identity(4),
         Identity(16),
         {3, 1, 2, 0}},
        {"a sector appended with its walls", SmallGrid,
         [](MapRecipe& map) {
             AppendSector(map, map.records[kSector][0], {{0, 3000}, {500, 3000}, {500, 3500}},
                          map.records[kWall][0]);
         },
         Identity(4), Identity(16), Identity(4)},
        {"sectors renumbered",
         SmallGrid,
         [](MapRecipe& map) {
             ReorderRecords(map, kSector, {3, 2, 1, 0});
         },
         {3, 2, 1, 0},
         Identity(16),
         Identity(4)},
        // The first round pairs look-alike sectors in order, wrongly; reading their walls
        // through the matching sets them right.
        {"look-alike sectors renumbered",
         LookAlikeSectors,
         [](MapRecipe& map) {
             ReorderRecords(map, kSector, {3, 2, 1, 0});
         },
         {3, 2, 1, 0},
         Identity(16),
         Identity(4),
         true},
        {"a look-alike sector deleted with its walls",
         LookAlikeSectors,
         [](MapRecipe& map) {
             for (int wall = 3; wall >= 0; --wall) {
                 EraseRecord(map, kWall, wall);
             }
             EraseRecord(map, kSector, 0);
         },
         {-1, 0, 1, 2},
         {-1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         Identity(4),
         true},
    };
    for (const MatchingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRecipe a = c.before();
        MapRecipe b = a;
        c.edit(b);
        const MapMatching matching = Match(a, b);
        EXPECT_TRUE(matching.Settled);
        // A first round, a round that changes the matching if any, and one that finds it
        // settled.
        EXPECT_EQ(matching.Rounds, c.refined ? 3 : 2);
        EXPECT_EQ(matching.Kind(tessary::Sector).AToB, c.sectors);
        EXPECT_EQ(matching.Kind(tessary::Wall).AToB, c.walls);
        EXPECT_EQ(matching.Kind(tessary::Sprite).AToB, c.sprites);
    }
}

}  // namespace
}  // namespace testmap
