#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controller/panel_store.h"
#include "map_editor.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"

// Small rooms whose every point the picture tests know: a square room, the same room with a
// pillar, and one map decoded as the program decodes it.
namespace testmap {

// A record of zero bytes without an extra record.
inline Record BlankRecord(Kind kind) {
    Record record;
    record.base.assign(static_cast<std::size_t>(kRecordLength.at(kind)), 0);
    SetField(record, kind, RecordArea::Base, "extra", -1);
    return record;
}

inline constexpr std::int32_t kRoomSide = 2048;

// A sector and a wall as an editor makes them, with heights, tiles and repeats, so that a
// changed one is still matched with what it was.
inline Record RoomSector() {
    Record sector = BlankRecord(kSector);
    SetField(sector, kSector, RecordArea::Base, "ceilingz", -16384);
    SetField(sector, kSector, RecordArea::Base, "floorz", 8192);
    SetField(sector, kSector, RecordArea::Base, "ceilingpicnum", 300);
    SetField(sector, kSector, RecordArea::Base, "floorpicnum", 400);
    return sector;
}

inline Record RoomWall() {
    Record wall = BlankRecord(kWall);
    SetField(wall, kWall, RecordArea::Base, "picnum", 200);
    SetField(wall, kWall, RecordArea::Base, "xrepeat", 8);
    SetField(wall, kWall, RecordArea::Base, "yrepeat", 8);
    return wall;
}

// Sector 0, a square from (0, 0) to (2048, 2048): walls 0 to 3 clockwise from (0, 0), all
// one-sided.
inline MapRecipe SquareRoom() {
    MapRecipe recipe;
    AppendSector(recipe, RoomSector(),
                 {{0, 0}, {kRoomSide, 0}, {kRoomSide, kRoomSide}, {0, kRoomSide}}, RoomWall());
    return recipe;
}

// The square room with a square pillar from (768, 768) to (1280, 1280) in its middle: walls 4
// to 7, an inner loop of sector 0, run the other way as the editors draw one.
inline MapRecipe RoomWithPillar() {
    MapRecipe recipe = SquareRoom();
    const std::array<std::array<std::int32_t, 2>, 4> pillar = {
        {{768, 768}, {768, 1280}, {1280, 1280}, {1280, 768}}};
    for (int k = 0; k < 4; ++k) {
        Record wall = RoomWall();
        SetField(wall, kWall, RecordArea::Base, "x", pillar.at(k)[0]);
        SetField(wall, kWall, RecordArea::Base, "y", pillar.at(k)[1]);
        SetField(wall, kWall, RecordArea::Base, "point2", 4 + (k + 1) % 4);
        SetField(wall, kWall, RecordArea::Base, "nextwall", -1);
        SetField(wall, kWall, RecordArea::Base, "nextsector", -1);
        recipe.records[kWall].push_back(std::move(wall));
    }
    Set(recipe, kSector, 0, "wallnum", 8);
    return recipe;
}

// Appends a sprite at (x, y) facing angle, standing in sector 0.
inline void AddSprite(MapRecipe& recipe, std::int32_t x, std::int32_t y, std::int32_t angle) {
    Record sprite = BlankRecord(kSprite);
    SetField(sprite, kSprite, RecordArea::Base, "x", x);
    SetField(sprite, kSprite, RecordArea::Base, "y", y);
    SetField(sprite, kSprite, RecordArea::Base, "ang", angle);
    SetField(sprite, kSprite, RecordArea::Base, "owner", -1);
    recipe.records[kSprite].push_back(std::move(sprite));
}

// A map as the program decodes it, on the heap (it is large).
struct DecodedMap {
    std::unique_ptr<tessary::Map> map;
};

inline DecodedMap DecodeBytes(const std::vector<std::uint8_t>& file) {
    DecodedMap map{std::make_unique<tessary::Map>()};
    tessary::MapObserver quiet;
    tessary::DecodeMap(file, *map.map, quiet);
    return map;
}

inline DecodedMap DecodeRecipe(const MapRecipe& recipe) {
    return DecodeBytes(WriteMap(recipe));
}

}  // namespace testmap
