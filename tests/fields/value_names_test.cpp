#include <gtest/gtest.h>

#include <string>

#include "fields/value_names.h"
#include "room_maps.h"

// What values mean beside their numbers, on a small map whose fields the test sets by name:
// references by what the map holds there, enumerated values and flags by the game's names.
namespace testmap {
namespace {

using tessary::ObjectKind;

// The square room as a teleport (sector 0, walls 0-3) and two sprites in it: a cultist (cstat
// 81, statnum 6, owner sprite 1, with an extra record) and a player start (cstat 1024, statnum
// 1024, sectnum 5, which the map does not hold).
const tessary::Map& NamedMap() {
    static const DecodedMap decoded = [] {
        MapRecipe recipe = SquareRoom();
        Set(recipe, kSector, 0, "type", 604);
        Set(recipe, kSector, 0, "ceilingstat", 3);
        Set(recipe, kWall, 2, "type", 501);
        Set(recipe, kWall, 3, "cstat", 81);
        AddSprite(recipe, 1024, 512, 0);
        AddSprite(recipe, 512, 512, 0);
        Record& cultist = recipe.records[kSprite][0];
        SetField(cultist, kSprite, RecordArea::Base, "type", 201);
        SetField(cultist, kSprite, RecordArea::Base, "cstat", 81);
        SetField(cultist, kSprite, RecordArea::Base, "statnum", 6);
        SetField(cultist, kSprite, RecordArea::Base, "owner", 1);
        SetField(cultist, kSprite, RecordArea::Base, "extra", 0);
        SetField(cultist, kSprite, RecordArea::Extra, "reference", 0);
        Set(recipe, kSprite, 1, "type", 1);
        Set(recipe, kSprite, 1, "cstat", 1024);
        Set(recipe, kSprite, 1, "statnum", 1024);
        Set(recipe, kSprite, 1, "sectnum", 5);
        return DecodeRecipe(recipe);
    }();
    return *decoded.map;
}

struct NameCase {
    ObjectKind kind;
    std::int32_t index;
    RecordArea area;
    const char* field;
    std::string name;

    friend void PrintTo(const NameCase& c, std::ostream* out) {
        *out << tessary::KindName(c.kind) << " " << c.index << " " << c.field;
    }
};

class ValueNamesOfFields : public testing::TestWithParam<NameCase> {};

TEST_P(ValueNamesOfFields, SayWhatTheValueMeans) {
    const NameCase& c = GetParam();
    const tessary::fields::MapFields mapFields(NamedMap());
    const tessary::fields::ValueNames names(mapFields);
    const tessary::fields::Field field = tessary::fields::FieldOf(c.kind, c.area, c.field);
    const tessary::RecordSlot& slot =
        NamedMap().Records(c.kind).Slots.at(static_cast<std::size_t>(c.index));
    const std::int64_t value = tessary::fields::ReadField(
        *field.info, c.area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                                : std::span<const std::uint8_t>(slot.Extra));
    EXPECT_EQ(names.Name(c.kind, c.index, *field.info, value), c.name);
}

constexpr RecordArea kBase = RecordArea::Base;

INSTANTIATE_TEST_SUITE_P(
    Fields, ValueNamesOfFields,
    testing::Values(
        NameCase{ObjectKind::Sprite, 0, kBase, "type", "cultist with tommy gun"},
        NameCase{ObjectKind::Sprite, 1, kBase, "type", "player start"},
        NameCase{ObjectKind::Sprite, 0, kBase, "statnum", "dude"},
        NameCase{ObjectKind::Sprite, 1, kBase, "statnum", "free"},
        NameCase{ObjectKind::Sprite, 0, kBase, "cstat", "blocking, wall-aligned, one-sided"},
        NameCase{ObjectKind::Sprite, 1, kBase, "cstat", "bit 10"},
        NameCase{ObjectKind::Wall, 3, kBase, "cstat", "blocking, masked, hitscan"},
        NameCase{ObjectKind::Wall, 0, kBase, "cstat", ""},
        NameCase{ObjectKind::Wall, 2, kBase, "type", "stack"},
        NameCase{ObjectKind::Wall, 0, kBase, "type", ""},
        NameCase{ObjectKind::Sector, 0, kBase, "type", "teleport"},
        NameCase{ObjectKind::Sector, 0, kBase, "ceilingstat", "parallaxed, sloped"},
        NameCase{ObjectKind::Sector, 0, kBase, "floorstat", ""},
        // References, by what the map holds there.
        NameCase{ObjectKind::Wall, 0, kBase, "point2", "wall of sector 0"},
        NameCase{ObjectKind::Wall, 0, kBase, "nextwall", ""},
        NameCase{ObjectKind::Sector, 0, kBase, "wallptr", "wall of sector 0"},
        NameCase{ObjectKind::Sprite, 0, kBase, "sectnum", "sector of 4 walls, teleport"},
        NameCase{ObjectKind::Sprite, 1, kBase, "sectnum", ""},
        NameCase{ObjectKind::Sprite, 0, kBase, "owner", "player start in sector 5"},
        NameCase{ObjectKind::Sprite, 0, RecordArea::Extra, "reference",
                 "cultist with tommy gun in sector 0"},
        // Plain numbers stay plain.
        NameCase{ObjectKind::Sprite, 0, kBase, "x", ""},
        NameCase{ObjectKind::Sprite, 0, kBase, "extra", ""}));

}  // namespace
}  // namespace testmap
