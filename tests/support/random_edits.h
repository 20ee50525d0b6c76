#pragma once

#include <array>
#include <cstdint>

#include "map_writer.h"

namespace testmap {

// The records of each kind (sector, wall, sprite) the edits pick, by index: from First up to
// End, an End of -1 up to the last record as the edits leave it. The number of edits is
// perMille thousandths of the records in scope. Two edits whose scopes are far enough apart,
// the later one's with a fixed End below the earlier one's First, can be made one after the
// other, each picking the very records it picks alone.
struct EditScope {
    std::array<int, 3> First{0, 0, 0};
    std::array<int, 3> End{-1, -1, -1};
};

// original with perMille thousandths of each kind's records edited as a map editor edits them,
// insertions, deletions and changes in turn, each at a random place chosen by a generator
// started from seed: walls split and joined, sectors appended and deleted with their walls,
// sprites copied, deleted and changed.
MapRecipe EditedAtRandom(const MapRecipe& original, int perMille, std::uint32_t seed,
                         const EditScope& scope = {});

}  // namespace testmap
