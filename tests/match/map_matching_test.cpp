#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "diff/matched_diff.h"
#include "grid_level.h"
#include "map_editor.h"
#include "match/map_digest.h"
#include "match/map_matching.h"
#include "random_edits.h"

namespace testmap {
namespace {

using tessary::match::CatalogueReadings;
using tessary::match::MapDigest;
using tessary::match::MapMatching;
using tessary::match::MatchMaps;
using tessary::match::RecordReadings;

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
    static const RecordReadings readings = CatalogueReadings();
    const auto storeA = MapOf(a);
    const auto storeB = MapOf(b);
    const auto references = tessary::match::FindReferenceFields(readings, *storeA, *storeB);
    return MatchMaps(MapDigest(*storeA, readings, references),
                     MapDigest(*storeB, readings, references));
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

namespace testmap {
namespace {

// Stores of records whose bytes are random, so that their references name anything: records
// past the end, themselves, extra records that several records claim or none does.
std::unique_ptr<tessary::Map> RandomStore(std::mt19937& random, int count) {
    auto store = std::make_unique<tessary::Map>();
    std::uniform_int_distribution<int> byte(0, 255);
    // Small values make references land on records often.
    std::uniform_int_distribution<int> small(0, 3);
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        tessary::KindRecords& table = store->Records(kind);
        table.Count = count;
        for (int i = 0; i < count; ++i) {
            tessary::RecordSlot& slot = table.Slots.at(static_cast<std::size_t>(i));
            for (std::size_t k = 0; k < slot.Base.size(); ++k) {
                slot.Base[k] = static_cast<std::uint8_t>(k % 2 == 0 ? byte(random) : small(random));
            }
            for (std::size_t k = 0; k < slot.Extra.size(); ++k) {
                slot.Extra[k] =
                    static_cast<std::uint8_t>(k % 2 == 0 ? small(random) : byte(random));
            }
        }
    }
    return store;
}

// Whatever the records hold, every record of A is unchanged, moved, changed or deleted and
// every record of B unchanged, moved, changed or inserted, and the matching ends.
TEST(MatchMaps, AccountsForEveryRecordOfRandomMaps) {
    std::mt19937 random(77);
    const RecordReadings readings = CatalogueReadings();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto a = RandomStore(random, 40 + round * 30);
        const auto b =
            round % 2 == 0 ? RandomStore(random, 60) : RandomStore(random, 40 + round * 30);
        // Half the time B is A with a few slots overwritten, so that most records pair.
        if (round % 2 == 1) {
            *b = *a;
            for (const tessary::ObjectKind kind : tessary::kAllKinds) {
                b->Records(kind).Slots[5] = b->Records(kind).Slots[17];
            }
        }
        const tessary::diff::MatchedMapDiff diff = tessary::diff::DiffMatched(*a, *b, readings);
        EXPECT_LE(diff.Rounds, tessary::match::kMaxMatchingRounds);
        for (const tessary::diff::MatchedKindDiff& kind : diff.Kinds) {
            const auto kept = static_cast<std::int32_t>(kind.Changed.size() + kind.Moved().size()) +
                              kind.UnchangedInPlace();
            EXPECT_EQ(kept + static_cast<std::int32_t>(kind.Deleted().size()), kind.CountA());
            EXPECT_EQ(kept + static_cast<std::int32_t>(kind.Inserted().size()), kind.CountB());
            if (round % 2 == 1) {
                EXPECT_GE(kind.UnchangedInPlace(), kind.CountA() - 2);
            }
        }
    }
}

}  // namespace
}  // namespace testmap

namespace testmap {
namespace {

std::vector<std::int32_t> ChangedInA(const tessary::diff::MatchedKindDiff& kind) {
    std::vector<std::int32_t> records;
    for (const tessary::diff::ChangedRecord& changed : kind.Changed) {
        records.push_back(changed.A);
    }
    return records;
}

std::vector<std::string> ChangedFieldNames(const tessary::diff::ChangedRecord& changed) {
    std::vector<std::string> names;
    for (const auto* list : {&changed.Differences.Fields.base, &changed.Differences.Fields.extra}) {
        for (const tessary::fields::FieldDifference& change : *list) {
            names.emplace_back(change.field->name);
        }
    }
    return names;
}

// A grid of 4 x 3 sectors with a sprite in each; sectors 3 and 11 and sprites 1, 4, 7 and 10
// have extra records, which the editor starts at zero. Each sprite's index is its own number,
// as the game keeps it. Two fields really name sprite 0: the marker0 of sector 11, a sliding
// sector, and sprite 5's owner. Sector 3 is a teleport without destination: marker0 holds the
// editor's "no marker", and marker1, which a teleport does not read, the 0 it started with.
// Sprite 4 targets sprite 6.
MapRecipe SpritesNamingSpriteZero() {
    MapRecipe recipe = GridLevel({4, 3, 1, 1});
    for (int sprite = 0; sprite < 12; ++sprite) {
        Set(recipe, kSprite, sprite, "index", sprite);
    }
    Record& unmarked = recipe.records[kSector][3];
    SetField(unmarked, kSector, RecordArea::Base, "type", 604);
    SetField(unmarked, kSector, RecordArea::Extra, "marker0", 0xFFFF);
    SetField(unmarked, kSector, RecordArea::Extra, "marker1", 0);
    Record& marked = recipe.records[kSector][11];
    SetField(marked, kSector, RecordArea::Base, "type", 614);
    SetField(marked, kSector, RecordArea::Extra, "marker0", 0);
    SetField(marked, kSector, RecordArea::Extra, "marker1", 0xFFFF);
    Set(recipe, kSprite, 5, "owner", 0);
    SetField(recipe.records[kSprite][4], kSprite, RecordArea::Extra, "target", 6);
    return recipe;
}

// An x-sprite's target and burnSource hold 0 for no sprite, a sector's markers 65535 (and a
// teleport's marker1 whatever it holds): deleting sprite 0 changes the records that named it
// and no x-sprite or sector that names none.
TEST(MatchedDiff, ValuesNamingNoRecordDoNotNameRecordZero) {
    const MapRecipe a = SpritesNamingSpriteZero();
    ASSERT_EQ(GetField(a.records[kSprite][1], kSprite, RecordArea::Extra, "target"), 0);
    ASSERT_EQ(GetField(a.records[kSprite][7], kSprite, RecordArea::Extra, "burnSource"), 0);
    MapRecipe b = a;
    EraseRecord(b, kSprite, 0);
    ASSERT_EQ(GetField(b.records[kSector][11], kSector, RecordArea::Extra, "marker0"), 0xFFFF);
    ASSERT_EQ(GetField(b.records[kSector][3], kSector, RecordArea::Extra, "marker1"), 0);
    ASSERT_EQ(GetField(b.records[kSprite][3], kSprite, RecordArea::Extra, "target"), 5);
    const auto storeA = MapOf(a);
    const auto storeB = MapOf(b);
    const tessary::diff::MatchedMapDiff diff =
        tessary::diff::DiffMatched(*storeA, *storeB, CatalogueReadings());
    EXPECT_TRUE(diff.Settled);

    const tessary::diff::MatchedKindDiff& sprites = diff.Kind(tessary::Sprite);
    EXPECT_EQ(sprites.Deleted(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(sprites.Inserted().empty());
    ASSERT_EQ(ChangedInA(sprites), std::vector<std::int32_t>{5});
    EXPECT_EQ(ChangedFieldNames(sprites.Changed[0]), std::vector<std::string>{"owner"});
    EXPECT_EQ(sprites.Moved().size(), 10u);

    const tessary::diff::MatchedKindDiff& sectors = diff.Kind(tessary::Sector);
    ASSERT_EQ(ChangedInA(sectors), std::vector<std::int32_t>{11});
    EXPECT_EQ(ChangedFieldNames(sectors.Changed[0]), std::vector<std::string>{"marker0"});
    EXPECT_EQ(sectors.UnchangedInPlace(), 11);

    EXPECT_FALSE(diff.Kind(tessary::Wall).Any());
}

}  // namespace
}  // namespace testmap

namespace testmap {
namespace {

// Taking from the last alignment what no change since can alter is only quicker: it finds
// the matching that aligning every kind afresh in every round finds, as many rounds long.
TEST(MatchMaps, ReusedAlignmentsFindWhatAlignmentsAfreshFind) {
    const RecordReadings readings = CatalogueReadings();
    const MapRecipe original = GridLevel({12, 12, 2, 2});
    const auto storeA = MapOf(original);
    int reused = 0;
    for (const int perMille : {20, 50, 100}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(perMille) + " per mille, seed " + std::to_string(seed));
            const auto storeB = MapOf(EditedAtRandom(original, perMille, seed));
            const auto references = tessary::match::FindReferenceFields(readings, *storeA, *storeB);
            const MapDigest a(*storeA, readings, references);
            const MapDigest b(*storeB, readings, references);
            const MapMatching fast = MatchMaps(a, b);
            const MapMatching afresh = MatchMaps(a, b, tessary::match::Alignments::Afresh);
            EXPECT_EQ(fast.Kinds, afresh.Kinds);
            EXPECT_EQ(fast.Rounds, afresh.Rounds);
            EXPECT_EQ(fast.Settled, afresh.Settled);
            EXPECT_EQ(fast.SameReferences, afresh.SameReferences);
            reused += fast.Rounds >= 3 ? 1 : 0;
        }
    }
    // Only a third round or later has a last alignment through the matching to take from.
    EXPECT_GE(reused, 4);
}

}  // namespace
}  // namespace testmap
