/*
 * Checks the field catalogue and the record decoder against a hand-made table of positions and
 * values. The table is packed bit by bit into one record per kind, the resulting map goes through
 * the writer and the decoder, and the decoded bytes are read through the catalogue. Packing uses
 * the table's own offsets and widths, never the catalogue's, so a wrong catalogue entry cannot
 * cancel itself out on the way back. One test checks the listed fields, the other checks that all
 * remaining fields stay zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "decode_fixture.h"
#include "fields/field_catalogue.h"

namespace testmap {
namespace {

using tessary::fields::FieldInfo;
using tessary::fields::RecordArea;

// A field's value written where the game's map loader reads it, worked out by hand from the
// order and widths of its reads.
struct KnownValue {
    Kind kind;
    RecordArea area;
    std::string_view name;
    // Counted from the lowest bit of the area's first byte, so bit 15 is the top bit of byte 1. It
    // restarts at 0 for the extra record.
    std::int32_t bitOffset;
    std::int32_t bitWidth;
    // The value after sign extension, which makes the field's signedness part of the check:
    // sixteen set bits are 65535 in a sector's marker1 but -1 in a sprite's target.
    std::int64_t value;
};

// Chosen so that negative values, fields straddling bytes and fields sharing a byte sit next
// to one another: a field one bit too wide or too far reads its neighbour's bits.
const std::vector<KnownValue>& KnownValues() {
    using enum RecordArea;
    // Entries of one kind and area must not overlap, because PutBits only sets bits. The first
    // three sector extra entries show the packing: reference -3 in 14 bits is 0x3FFD, giving byte
    // 0 the value 0xFD and byte 1 its low six bits; state adds 0x40, making byte 1 0x7F; busy
    // 65536 sets only its bit 16, which is bit 31 of the record, the top bit of byte 3.
    static const std::vector<KnownValue> values = {
        {kSector, Base, "wallptr", 0, 16, 5},
        {kSector, Base, "wallnum", 16, 16, 4},
        {kSector, Base, "ceilingz", 32, 32, -8192},
        {kSector, Base, "floorz", 64, 32, 123456},
        {kSector, Base, "ceilingstat", 96, 16, 0x8001},
        {kSector, Base, "ceilingshade", 160, 8, -12},
        {kSector, Base, "ceilingpal", 168, 8, 250},
        {kSector, Base, "floorheinum", 208, 16, -300},
        {kSector, Base, "visibility", 256, 8, 255},
        {kSector, Base, "fogpal", 264, 8, 7},
        {kSector, Base, "type", 272, 16, 600},
        {kSector, Base, "hitag", 288, 16, -2},
        {kSector, Base, "extra", 304, 16, 3},
        {kSector, Extra, "reference", 0, 14, -3},
        {kSector, Extra, "state", 14, 1, 1},
        {kSector, Extra, "busy", 15, 17, 65536},
        {kSector, Extra, "data", 32, 16, 40000},
        {kSector, Extra, "txID", 48, 10, 1023},
        {kSector, Extra, "busyWaveA", 58, 3, 5},
        {kSector, Extra, "busyWaveB", 61, 3, 2},
        {kSector, Extra, "rxID", 64, 10, 513},
        {kSector, Extra, "interruptible", 109, 1, 1},
        {kSector, Extra, "amplitude", 110, 8, -100},
        {kSector, Extra, "freq", 118, 8, 200},
        {kSector, Extra, "reTriggerA", 126, 1, 1},
        {kSector, Extra, "shade", 144, 8, -50},
        {kSector, Extra, "panAngle", 168, 11, 1537},
        {kSector, Extra, "key", 183, 3, 6},
        {kSector, Extra, "offCeilZ", 224, 32, -1000000},
        {kSector, Extra, "marker1", 368, 16, 65535},
        {kSector, Extra, "crush", 384, 1, 1},
        {kSector, Extra, "ceilXPanFrac", 385, 8, 171},
        {kSector, Extra, "windVel", 425, 10, 1000},
        {kSector, Extra, "windAng", 435, 11, 2047},
        {kSector, Extra, "bobSpeed", 464, 12, -1500},
        {kSector, Extra, "bobRotate", 479, 1, 1},

        {kWall, Base, "x", 0, 32, -40000},
        {kWall, Base, "y", 32, 32, 70000},
        {kWall, Base, "point2", 64, 16, 1},
        {kWall, Base, "nextwall", 80, 16, -1},
        {kWall, Base, "nextsector", 96, 16, -1},
        {kWall, Base, "cstat", 112, 16, 0x8001},
        {kWall, Base, "shade", 160, 8, -26},
        {kWall, Base, "xrepeat", 176, 8, 255},
        {kWall, Base, "type", 208, 16, 500},
        {kWall, Base, "extra", 240, 16, 2},
        {kWall, Extra, "reference", 0, 14, 1},
        {kWall, Extra, "data", 32, 16, -7},
        {kWall, Extra, "txID", 48, 10, 90},
        {kWall, Extra, "rxID", 64, 10, 91},
        {kWall, Extra, "command", 74, 8, 255},
        {kWall, Extra, "panXVel", 111, 8, -128},
        {kWall, Extra, "panYVel", 119, 8, 127},
        {kWall, Extra, "key", 130, 3, 7},
        {kWall, Extra, "xpanFrac", 138, 8, 129},
        {kWall, Extra, "ypanFrac", 146, 8, 3},
        {kWall, Extra, "dudeLockout", 155, 1, 1},

        {kSprite, Base, "x", 0, 32, 1},
        {kSprite, Base, "y", 32, 32, -2},
        {kSprite, Base, "z", 64, 32, -3000},
        {kSprite, Base, "cstat", 96, 16, 0xFFFF},
        {kSprite, Base, "picnum", 112, 16, 2000},
        {kSprite, Base, "shade", 128, 8, -128},
        {kSprite, Base, "pal", 136, 8, 3},
        {kSprite, Base, "xoffset", 176, 8, -5},
        {kSprite, Base, "yoffset", 184, 8, 6},
        {kSprite, Base, "statnum", 208, 16, 10},
        {kSprite, Base, "ang", 224, 16, 1536},
        {kSprite, Base, "owner", 240, 16, -1},
        {kSprite, Base, "type", 304, 16, 3},
        {kSprite, Base, "hitag", 320, 16, -1},
        {kSprite, Base, "extra", 336, 16, 1},
        {kSprite, Extra, "state", 14, 1, 1},
        {kSprite, Extra, "txID", 32, 10, 100},
        {kSprite, Extra, "rxID", 42, 10, 1001},
        {kSprite, Extra, "command", 52, 8, 64},
        {kSprite, Extra, "wave", 62, 2, 3},
        {kSprite, Extra, "busyTime", 64, 12, 4095},
        {kSprite, Extra, "waitTime", 76, 12, 1},
        {kSprite, Extra, "notInTeams", 95, 1, 1},
        {kSprite, Extra, "dropMsg", 96, 8, 200},
        {kSprite, Extra, "key", 107, 3, 5},
        {kSprite, Extra, "notInSkill", 119, 5, 31},
        {kSprite, Extra, "dudeLockout", 127, 1, 1},
        {kSprite, Extra, "data1", 128, 16, -32768},
        {kSprite, Extra, "data2", 144, 16, 32767},
        {kSprite, Extra, "data3", 160, 16, -1},
        {kSprite, Extra, "goalAng", 176, 11, 2047},
        {kSprite, Extra, "dodgeDir", 187, 2, -1},
        {kSprite, Extra, "medium", 190, 2, 2},
        {kSprite, Extra, "respawn", 192, 2, 3},
        {kSprite, Extra, "data4", 194, 16, 65535},
        {kSprite, Extra, "lockMsg", 216, 8, 9},
        {kSprite, Extra, "health", 224, 12, 4095},
        {kSprite, Extra, "dudeFlag4", 239, 1, 1},
        {kSprite, Extra, "target", 240, 16, -1},
        {kSprite, Extra, "targetX", 256, 32, -123456789},
        {kSprite, Extra, "stateTimer", 400, 16, 65535},
    };
    // The table is a function-local static, so the reference stays valid for every caller and
    // loop.
    return values;
}

// Writes the low bitWidth bits of value at bitOffset, lowest bit first, as the game's bit
// writer does.
void PutBits(std::vector<std::uint8_t>& bytes, std::int32_t bitOffset, std::int32_t bitWidth,
             std::int64_t value) {
    // Bits are only ever set, so the target bits must start at zero; writing a second value over a
    // first would leave the union of both. Bits of the value above bitWidth are dropped without
    // notice.
    for (std::int32_t i = 0; i < bitWidth; ++i) {
        const std::int32_t bit = bitOffset + i;
        // The cast gives negative values their two's complement bits. Amplitude -100 is 0x9C in 8
        // bits: from bit 110 its two low bits, both 0, land at the top of byte 13 and the other
        // six put 0x27 into byte 14.
        if (((static_cast<std::uint64_t>(value) >> i) & 1u) != 0) {
            // at() throws when an entry reaches past its record, so a mistyped offset ends the
            // test instead of writing outside the buffer.
            bytes.at(static_cast<std::size_t>(bit / 8)) |=
                static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
}

// A map of one record per kind, base and extra record holding that kind's known values and
// zero elsewhere.
MapRecipe KnownValuesRecipe() {
    // References need not resolve: the sector's wallptr is 5 although the map holds a single wall.
    // The values are there for their bit patterns.
    MapRecipe recipe;
    for (int kind = 0; kind < 3; ++kind) {
        Record record;
        record.base.assign(static_cast<std::size_t>(kRecordLength.at(kind)), 0);
        // The length comes from the recipe itself, so the buffer and the extra length the recipe
        // declares for this kind agree.
        record.extra.assign(recipe.extraLengths.at(kind), 0);
        for (const KnownValue& known : KnownValues()) {
            if (known.kind == kind) {
                PutBits(known.area == RecordArea::Base ? record.base : record.extra,
                        known.bitOffset, known.bitWidth, known.value);
            }
        }
        // Exactly one record is added per kind, which is why the tests ask for slot 0.
        recipe.records[kind].push_back(record);
    }
    return recipe;
}

// Slot is given no map, only a kind and an index, so both tests call Decode before it.
class FieldValues : public DecodeFixture {};

// One record of each kind holding the known values, through the test map writer and the
// program's decoder, read back by name.
TEST_F(FieldValues, KnownValuesReadBackByName) {
    const tessary::Map& result = Decode(WriteMap(KnownValuesRecipe()));
    ASSERT_TRUE(result.CrcOk());

    for (const KnownValue& known : KnownValues()) {
        SCOPED_TRACE(std::string(tessary::KindName(ProgramKind(known.kind))) +
                     (known.area == RecordArea::Base ? " base " : " extra ") +
                     std::string(known.name));
        const tessary::ObjectKind kind = ProgramKind(known.kind);
        const FieldInfo* field = tessary::fields::FindField(kind, known.area, known.name);
        // The pointer is dereferenced below, so a missing name ends the whole test here and the
        // entries after it go unchecked.
        ASSERT_NE(field, nullptr);
        // The value alone would not prove the position: a wall's nextwall and nextsector are both
        // -1, so a catalogue with the two swapped would still read the right values.
        EXPECT_EQ(field->bitOffset, known.bitOffset);
        EXPECT_EQ(field->bitWidth, known.bitWidth);
        const tessary::RecordSlot& slot = Slot(known.kind, 0);
        // Both branches are turned into spans so that the conditional has one type whatever Base
        // and Extra are. The span only views the slot's bytes.
        const std::span<const std::uint8_t> area = known.area == RecordArea::Base
                                                       ? std::span<const std::uint8_t>(slot.Base)
                                                       : std::span<const std::uint8_t>(slot.Extra);
        EXPECT_EQ(tessary::fields::ReadField(*field, area), known.value);
    }
}

// Every field not given a value reads zero from the same records: no known value leaks into a
// field it does not belong to.
TEST_F(FieldValues, FieldsWithoutAKnownValueReadZero) {
    // A map that fails its checksum ends the test before any slot is read.
    ASSERT_TRUE(Decode(WriteMap(KnownValuesRecipe())).CrcOk());

    for (int kind = 0; kind < 3; ++kind) {
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            const tessary::RecordSlot& slot = Slot(static_cast<Kind>(kind), 0);
            const std::span<const std::uint8_t> bytes =
                area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                         : std::span<const std::uint8_t>(slot.Extra);
            // DecodeArea walks the catalogue rather than the table, so a field added to the
            // catalogue is checked here without a new table entry.
            for (const tessary::fields::FieldValue& decoded :
                 tessary::fields::DecodeArea(ProgramKind(kind), area, bytes)) {
                // Kind and area have to match as well as the name, because names recur: key is
                // listed in the extra record of all three kinds, extra in all three base records.
                const bool known = std::ranges::any_of(KnownValues(), [&](const KnownValue& k) {
                    return k.kind == kind && k.area == area && k.name == decoded.field->name;
                });
                if (!known) {
                    // The recipe has set bits only inside listed fields, so a non-zero value here
                    // means that this field's range reaches into a neighbour's.
                    EXPECT_EQ(decoded.value, 0) << decoded.field->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace testmap
