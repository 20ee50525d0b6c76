#pragma once

#include <cstdint>

#include "room_maps.h"

namespace testmap {

// A square room (sector 0, walls 0 to 3) with three sprites: 0 and 2 are cultists with tommy
// guns, sprite 0's cstat is firstCstat, and only sprite 1 has an extra record (txID 7). The
// fields windows' tests read its values by their names.
inline MapRecipe FieldsRoom(std::int64_t firstCstat) {
    MapRecipe recipe = SquareRoom();
    for (int k = 0; k < 3; ++k) {
        AddSprite(recipe, 256 * (k + 1), 512, 0);
    }
    Set(recipe, kSprite, 0, "type", 201);
    Set(recipe, kSprite, 0, "cstat", firstCstat);
    Set(recipe, kSprite, 2, "type", 201);
    Record& withExtra = recipe.records[kSprite].at(1);
    SetField(withExtra, kSprite, RecordArea::Base, "extra", 0);
    SetField(withExtra, kSprite, RecordArea::Extra, "txID", 7);
    return recipe;
}

}  // namespace testmap
