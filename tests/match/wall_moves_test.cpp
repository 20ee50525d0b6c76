#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map_editor.h"
#include "match/map_digest.h"
#include "match/map_matching.h"
#include "match/wall_moves.h"
#include "room_maps.h"

// Which moved walls are paired as one wall changed: those that stayed, moved with their loop
// or were dragged a little; not one that jumped far while its next point stayed.
namespace testmap {
namespace {

using tessary::match::MayBeOneWall;
using tessary::match::WallPoints;

// Moves the point of wall by (dx, dy), as dragging it in an editor does.
void MovePoint(MapRecipe& map, int wall, std::int64_t dx, std::int64_t dy) {
    Set(map, kWall, wall, "x", Get(map, kWall, wall, "x") + dx);
    Set(map, kWall, wall, "y", Get(map, kWall, wall, "y") + dy);
}

struct WallMoveCase {
    std::string name;
    std::function<void(MapRecipe&)> edit;
    std::vector<std::int32_t> walls;  // AToB
    std::vector<bool> mayBeOne;       // MayBeOneWall(a, a) of each wall of the square room
};

TEST(WallMoves, PairOnlyWallsThatStayedOrMovedWithTheirNeighbours) {
    const std::vector<WallMoveCase> cases = {
        {"stayed, its tile changed",
         [](MapRecipe& map) { Set(map, kWall, 2, "picnum", 201); },
         {0, 1, 2, 3},
         {true, true, true, true}},
        {"moved with its room",
         [](MapRecipe& map) {
             for (int wall = 0; wall < 4; ++wall) {
                 MovePoint(map, wall, 8192, -4096);
             }
         },
         {0, 1, 2, 3},
         {true, true, true, true}},
        // Wall 1 ends at the dragged point and keeps its start: it stayed.
        {"dragged less than its length",
         [](MapRecipe& map) { MovePoint(map, 2, 512, 1024); },
         {0, 1, 2, 3},
         {true, true, true, true}},
        {"jumped alone",
         [](MapRecipe& map) { MovePoint(map, 2, 20480, 16384); },
         {0, 1, -1, 3},
         {true, true, false, true}},
        // Its point2 names no wall: nothing tells a jump from an edit, and its content pairs it.
        {"jumped, naming no next wall",
         [](MapRecipe& map) {
             MovePoint(map, 2, 20480, 16384);
             Set(map, kWall, 2, "point2", 99);
         },
         {0, 1, 2, 3},
         {true, true, true, true}},
        // Its next point followed, by another vector: the wall is still too far from where
        // it was.
        {"jumped with its next point, apart",
         [](MapRecipe& map) {
             MovePoint(map, 2, 20480, 16384);
             MovePoint(map, 3, 16384, 20480);
         },
         {0, 1, -1, -1},
         {true, true, false, false}},
    };
    for (const WallMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRecipe a = SquareRoom();
        MapRecipe b = a;
        c.edit(b);
        const auto mapA = MapOf(a);
        const auto mapB = MapOf(b);
        const WallPoints pointsA(*mapA);
        const WallPoints pointsB(*mapB);
        for (std::int32_t wall = 0; wall < 4; ++wall) {
            EXPECT_EQ(MayBeOneWall(pointsA, wall, pointsB, wall),
                      c.mayBeOne.at(static_cast<std::size_t>(wall)))
                << "wall " << wall;
        }
        const auto readings = tessary::match::CatalogueReadings();
        const auto references = tessary::match::FindReferenceFields(readings, *mapA, *mapB);
        const tessary::match::MapMatching matching =
            tessary::match::MatchMaps(tessary::match::MapDigest(*mapA, readings, references),
                                      tessary::match::MapDigest(*mapB, readings, references));
        EXPECT_EQ(matching.Kind(tessary::Wall).AToB, c.walls);
    }
}

}  // namespace
}  // namespace testmap
