#pragma once

#include "map_writer.h"

// A level made for tests and benchmarks: a grid of square sectors whose shared sides are
// two-sided walls, with sprites standing in them, and extra records on some of each kind.
// Every value follows from the record's place, so tests can state what they expect.
namespace testmap {

struct GridLevelShape {
    int columns = 2;
    int rows = 2;
    int wallsPerSide = 1;  // each side of a sector is split into this many walls
    int spritesPerSector = 1;
};

// Sector s = row * columns + column spans (column, row) * 1024 * wallsPerSide; its walls run
// clockwise from its top left corner: top, right, bottom, left, each side split evenly. Every
// eighth sector, every sixteenth wall and every third sprite has an extra record.
MapRecipe GridLevel(const GridLevelShape& shape);

// The largest level the store holds: 1024 sectors of 8 walls (8192 walls) and 4096 sprites.
inline GridLevelShape LargestGridLevel() {
    return {32, 32, 2, 4};
}

}  // namespace testmap
