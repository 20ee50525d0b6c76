#pragma once

#include <cstdint>

#include "map_writer.h"

namespace testmap {

// original with perMille thousandths of each kind's records edited as a map editor edits them,
// insertions, deletions and changes in turn, each at a random place chosen by a generator
// started from seed: walls split and joined, sectors appended and deleted with their walls,
// sprites copied, deleted and changed.
MapRecipe EditedAtRandom(const MapRecipe& original, int perMille, std::uint32_t seed);

}  // namespace testmap
