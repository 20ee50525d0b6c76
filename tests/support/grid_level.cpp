/*
 * Generates a level of equal square sectors in a grid, as a recipe of records for tests to encode
 * and decode. Sectors are numbered row by row, and each owns a consecutive block of walls, so
 * wall, neighbour and sprite references are computed from grid positions instead of being looked
 * up. That works only while records are appended in the order of this numbering. The remaining
 * values are simple formulas of the indices, so the same shape gives the same level.
 */
#include "grid_level.h"

#include <cstdint>

#include "map_editor.h"

namespace testmap {

namespace {

constexpr std::int32_t kWallLength = 1024;

// The base is zeroed at the full record length for its kind, so fields the generator does not set
// read as 0.
Record Blank(Kind kind) {
    Record record;
    record.base.assign(static_cast<std::size_t>(kRecordLength.at(kind)), 0);
    return record;
}

// Gives record an extra record whose reference names it.
void AddExtra(Record& record, Kind kind, int index, int& nextExtraIndex) {
    // Overwrites the -1 that callers put in "extra" beforehand, so it has to run after that. The
    // counter moves only when a record really gets an extra record, which keeps the numbers
    // consecutive.
    SetField(record, kind, RecordArea::Base, "extra", nextExtraIndex++);
    SetField(record, kind, RecordArea::Extra, "reference", index);
}

struct Grid {
    // Held by reference: the shape must outlive the grid.
    const GridLevelShape& shape;

    [[nodiscard]] int Sector(int column, int row) const {
        if (column < 0 || row < 0 || column >= shape.columns || row >= shape.rows) {
            // Also used unchanged as "nextsector", where -1 marks a side with nothing beyond it.
            return -1;
        }
        return row * shape.columns + column;
    }
    [[nodiscard]] int WallsPerSector() const { return 4 * shape.wallsPerSide; }
    [[nodiscard]] int Wall(int sector, int side, int step) const {
        // With one wall a side, sector 1's left side is 1 * 4 + 3 * 1 + 0 = wall 7.
        return sector * WallsPerSector() + side * shape.wallsPerSide + step;
    }
    [[nodiscard]] std::int32_t Size() const { return kWallLength * shape.wallsPerSide; }
};

// The sector beyond a side (0 top, 1 right, 2 bottom, 3 left), and the side it meets there.
struct Beyond {
    int sector;
    int side;
};

Beyond Neighbour(const Grid& grid, int column, int row, int side) {
    constexpr int kColumnStep[] = {0, 1, 0, -1};
    constexpr int kRowStep[] = {-1, 0, 1, 0};
    // Opposite sides are two apart: a right side (1) meets the neighbour's left (3), and a left
    // side meets its right.
    return {grid.Sector(column + kColumnStep[side], row + kRowStep[side]), (side + 2) % 4};
}

void AddSectorWalls(MapRecipe& recipe, const Grid& grid, int column, int row, int& nextExtraIndex) {
    const int sector = grid.Sector(column, row);
    const int n = grid.shape.wallsPerSide;
    const std::int32_t x0 = column * grid.Size();
    const std::int32_t y0 = row * grid.Size();
    // The corners follow the order of the sides, so side s runs from corner s to the next one, and
    // side 3 returns to corner 0.
    const std::int32_t corners[4][2] = {{x0, y0},
                                        {x0 + grid.Size(), y0},
                                        {x0 + grid.Size(), y0 + grid.Size()},
                                        {x0, y0 + grid.Size()}};
    for (int side = 0; side < 4; ++side) {
        const Beyond beyond = Neighbour(grid, column, row, side);
        const std::int32_t* from = corners[side];
        const std::int32_t* to = corners[(side + 1) % 4];
        for (int step = 0; step < n; ++step) {
            const int index = grid.Wall(sector, side, step);
            Record wall = Blank(kWall);
            // Multiplying before dividing keeps this exact, because a side is 1024 * n long and
            // each step therefore moves 1024. The product 1024 * n * step has to fit in 32 bits.
            SetField(wall, kWall, RecordArea::Base, "x", from[0] + (to[0] - from[0]) * step / n);
            SetField(wall, kWall, RecordArea::Base, "y", from[1] + (to[1] - from[1]) * step / n);
            // The modulo closes the loop: the sector's last wall leads back to its first.
            const int next = (side * n + step + 1) % grid.WallsPerSector();
            SetField(wall, kWall, RecordArea::Base, "point2",
                     sector * grid.WallsPerSector() + next);
            // The wall beyond runs the other way along the same side.
            SetField(wall, kWall, RecordArea::Base, "nextwall",
                     beyond.sector < 0 ? -1 : grid.Wall(beyond.sector, beyond.side, n - 1 - step));
            SetField(wall, kWall, RecordArea::Base, "nextsector", beyond.sector);
            SetField(wall, kWall, RecordArea::Base, "picnum", 200 + (sector * 7 + side) % 50);
            SetField(wall, kWall, RecordArea::Base, "shade", (sector + step) % 8);
            SetField(wall, kWall, RecordArea::Base, "xrepeat", 8);
            SetField(wall, kWall, RecordArea::Base, "yrepeat", 8);
            SetField(wall, kWall, RecordArea::Base, "extra", -1);
            // Walls 5, 21, 37 and so on carry an extra record, so a level mixes walls with and
            // without one.
            if (index % 16 == 5) {
                AddExtra(wall, kWall, index, nextExtraIndex);
                SetField(wall, kWall, RecordArea::Extra, "txID", 100 + index % 900);
            }
            recipe.records[kWall].push_back(std::move(wall));
        }
    }
}

}  // namespace

MapRecipe GridLevel(const GridLevelShape& shape) {
    MapRecipe recipe;
    recipe.revisions = 3;
    const Grid grid{shape};
    // Extra records are numbered separately for each kind, starting from 1.
    int extraSectors = 1;
    int extraWalls = 1;
    int extraSprites = 1;
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            const int sector = grid.Sector(column, row);
            Record record = Blank(kSector);
            // Names walls that are appended only afterwards, by AddSectorWalls. It holds because
            // sectors are visited in number order and each appends exactly WallsPerSector() walls.
            SetField(record, kSector, RecordArea::Base, "wallptr", grid.Wall(sector, 0, 0));
            SetField(record, kSector, RecordArea::Base, "wallnum", grid.WallsPerSector());
            // Ceilings cycle through -16384, -32768 and -49152 while floors run from 0 to 24576,
            // so the two never meet.
            SetField(record, kSector, RecordArea::Base, "ceilingz",
                     std::int64_t{-16384} * (1 + sector % 3));
            SetField(record, kSector, RecordArea::Base, "floorz",
                     std::int64_t{8192} * (sector % 4));
            SetField(record, kSector, RecordArea::Base, "ceilingpicnum", 300 + sector % 20);
            SetField(record, kSector, RecordArea::Base, "floorpicnum", 400 + sector % 13);
            SetField(record, kSector, RecordArea::Base, "extra", -1);
            if (sector % 8 == 3) {
                AddExtra(record, kSector, sector, extraSectors);
                SetField(record, kSector, RecordArea::Extra, "rxID", 100 + sector % 900);
            }
            recipe.records[kSector].push_back(std::move(record));
            AddSectorWalls(recipe, grid, column, row, extraWalls);
            for (int k = 0; k < shape.spritesPerSector; ++k) {
                // Taken before the push, so it equals the index this sprite is about to get.
                const auto index = static_cast<int>(recipe.records[kSprite].size());
                Record sprite = Blank(kSprite);
                // Spaces the sprites evenly without touching the side walls: in a 1024 wide sector
                // one sprite stands at 512, and three stand at 256, 512 and 768.
                SetField(
                    sprite, kSprite, RecordArea::Base, "x",
                    column * grid.Size() + (k + 1) * grid.Size() / (shape.spritesPerSector + 1));
                SetField(sprite, kSprite, RecordArea::Base, "y",
                         row * grid.Size() + grid.Size() / 2);
                // The same formula as the sector's "floorz", which puts the sprite at floor
                // height; change both together.
                SetField(sprite, kSprite, RecordArea::Base, "z", std::int64_t{8192} * (sector % 4));
                SetField(sprite, kSprite, RecordArea::Base, "picnum", 2000 + (sector + k) % 30);
                SetField(sprite, kSprite, RecordArea::Base, "xrepeat", 64);
                SetField(sprite, kSprite, RecordArea::Base, "yrepeat", 64);
                SetField(sprite, kSprite, RecordArea::Base, "sectnum", sector);
                SetField(sprite, kSprite, RecordArea::Base, "ang", (sector * 512 + k * 128) % 2048);
                SetField(sprite, kSprite, RecordArea::Base, "owner", -1);
                SetField(sprite, kSprite, RecordArea::Base, "extra", -1);
                if (index % 3 == 1) {
                    AddExtra(sprite, kSprite, index, extraSprites);
                    SetField(sprite, kSprite, RecordArea::Extra, "data1", index % 100);
                }
                recipe.records[kSprite].push_back(std::move(sprite));
            }
        }
    }
    return recipe;
}

}  // namespace testmap
