/*
 * Checks what a matched comparison of two maps says about single records: their fate and the index
 * of their partner in the other map. Map B is made from a copy of A by a few edits, both are
 * diffed once, and a table of records is then looked up from either side. A matched pair appears
 * under both sides with the indexes swapped, while an inserted or deleted record has partner -1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "diff/matched_diff.h"
#include "grid_level.h"
#include "map_editor.h"

namespace testmap {
namespace {

using tessary::ObjectKind;
using tessary::diff::Fate;
using tessary::diff::RecordFate;

enum class Side : std::uint8_t { A, B };

// The index counts in the map named by side, and the partner in the other map.
struct FateCase {
    ObjectKind kind;
    Side side;
    std::int32_t index;
    RecordFate fate;
};

std::string Describe(const FateCase& c) {
    return std::string(tessary::KindName(c.kind)) + (c.side == Side::A ? " A " : " B ") +
           std::to_string(c.index);
}

// 2 x 2 sectors of 4 walls and one sprite each (see GridLevel). In B: wall 0 split at (512, 0),
// which inserts wall 1, moves walls 1-15 up by one and changes wall 0 and sector 0's wall count;
// the wall that was 5 given another picture; sprite 1 deleted, which moves sprites 2 and 3
// down by one; sector 3's ceiling raised.
TEST(RecordFates, SayWhatBecameOfEachRecordAndItsPartner) {
    const MapRecipe a =
        GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
    MapRecipe b = a;
    // The edits build on each other: after the split, A's wall 5 is B's wall 6, which is why the
    // picture is set on 6.
    SplitWall(b, 0, 512, 0);
    Set(b, kWall, 6, "picnum", 1234);
    EraseRecord(b, kSprite, 1);
    Set(b, kSector, 3, "ceilingz", 1234);
    const auto storeA = MapOf(a);
    const auto storeB = MapOf(b);
    const tessary::diff::MatchedMapDiff diff =
        tessary::diff::DiffMatched(*storeA, *storeB, tessary::match::CatalogueReadings());

    // Changed takes precedence over Moved: A's wall 5 sits at 6 in B and still counts as Changed,
    // its partner giving the new place. Sectors 1 and 2 are Unchanged although the walls after
    // wall 0 were renumbered.
    const std::vector<FateCase> cases = {
        {tessary::Sector, Side::A, 0, {Fate::Changed, 0}},
        {tessary::Sector, Side::B, 0, {Fate::Changed, 0}},
        {tessary::Sector, Side::A, 1, {Fate::Unchanged, 1}},
        {tessary::Sector, Side::B, 2, {Fate::Unchanged, 2}},
        {tessary::Sector, Side::A, 3, {Fate::Changed, 3}},
        {tessary::Sector, Side::B, 3, {Fate::Changed, 3}},
        {tessary::Wall, Side::A, 0, {Fate::Changed, 0}},
        {tessary::Wall, Side::B, 0, {Fate::Changed, 0}},
        {tessary::Wall, Side::B, 1, {Fate::Inserted, -1}},
        {tessary::Wall, Side::A, 1, {Fate::Moved, 2}},
        {tessary::Wall, Side::B, 2, {Fate::Moved, 1}},
        {tessary::Wall, Side::A, 5, {Fate::Changed, 6}},
        {tessary::Wall, Side::B, 6, {Fate::Changed, 5}},
        {tessary::Wall, Side::A, 15, {Fate::Moved, 16}},
        {tessary::Wall, Side::B, 16, {Fate::Moved, 15}},
        {tessary::Sprite, Side::A, 0, {Fate::Unchanged, 0}},
        {tessary::Sprite, Side::B, 0, {Fate::Unchanged, 0}},
        {tessary::Sprite, Side::A, 1, {Fate::Deleted, -1}},
        {tessary::Sprite, Side::A, 2, {Fate::Moved, 1}},
        {tessary::Sprite, Side::B, 1, {Fate::Moved, 2}},
        {tessary::Sprite, Side::A, 3, {Fate::Moved, 2}},
        {tessary::Sprite, Side::B, 2, {Fate::Moved, 3}},
    };
    for (const FateCase& c : cases) {
        // Names the record in a failure, since the loop runs all cases in one test.
        SCOPED_TRACE(Describe(c));
        const RecordFate fate =
            c.side == Side::A ? diff.FateOfA(c.kind, c.index) : diff.FateOfB(c.kind, c.index);
        EXPECT_EQ(fate.What, c.fate.What);
        EXPECT_EQ(fate.Partner, c.fate.Partner);
    }
}

}  // namespace
}  // namespace testmap
