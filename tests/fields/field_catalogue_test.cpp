#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/record_area.h"

namespace {

using tessary::ObjectKind;
using tessary::fields::AreaSize;
using tessary::fields::Catalogue;
using tessary::fields::FieldInfo;
using tessary::fields::FieldsAtByte;
using tessary::fields::FieldTarget;
using tessary::fields::FindField;
using tessary::fields::ReadField;
using tessary::fields::RecordArea;

constexpr std::array<RecordArea, 2> kAreas = {RecordArea::Base, RecordArea::Extra};

std::string AreaTrace(ObjectKind kind, RecordArea area) {
    return std::string(tessary::KindName(kind)) + (area == RecordArea::Base ? " base" : " extra");
}

// Names a designer can grep: one casing (lowerCamelCase) everywhere, no two names of the
// catalogue differing only in case, and every name the game's source gives a renamed field
// finding that field.
TEST(FieldCatalogue, NamesAreUniformAndSourceNamesStillFindTheirFields) {
    const std::regex lowerCamelCase("[a-z][A-Za-z0-9]*");
    std::map<std::string, std::string> byFoldedName;
    int aliases = 0;
    for (const ObjectKind kind : tessary::kAllKinds) {
        for (const RecordArea area : kAreas) {
            SCOPED_TRACE(AreaTrace(kind, area));
            for (const FieldInfo& field : Catalogue(kind, area)) {
                const std::string name(field.name);
                EXPECT_TRUE(std::regex_match(name, lowerCamelCase)) << name;
                std::string folded = name;
                std::ranges::transform(folded, folded.begin(), [](unsigned char c) {
                    return static_cast<char>(std::tolower(c));
                });
                const auto [known, fresh] = byFoldedName.emplace(folded, name);
                EXPECT_TRUE(fresh || known->second == name) << name << " and " << known->second;
                if (!field.alias.empty()) {
                    ++aliases;
                    EXPECT_NE(field.alias, field.name);
                    EXPECT_EQ(FindField(kind, area, field.alias), &field) << field.alias;
                }
                EXPECT_EQ(FindField(kind, area, field.name), &field) << name;
            }
        }
    }
    EXPECT_EQ(FindField(tessary::Sprite, RecordArea::Extra, "lB")->name, "notInBloodbath");
    EXPECT_EQ(FindField(tessary::Sprite, RecordArea::Extra, "Interrutable")->name, "interruptible");
    EXPECT_EQ(FindField(tessary::Sector, RecordArea::Extra, "Wallpush")->name, "triggerWallPush");
    EXPECT_GT(aliases, 20);
}

// The sizes the game reads and writes: the base records of the Build engine's version 7 map
// and the extra records of Blood's loader.
TEST(FieldCatalogue, AreaSizesAreTheGamesRecordSizes) {
    EXPECT_EQ(AreaSize(tessary::Sector, RecordArea::Base), 40);
    EXPECT_EQ(AreaSize(tessary::Wall, RecordArea::Base), 32);
    EXPECT_EQ(AreaSize(tessary::Sprite, RecordArea::Base), 44);
    EXPECT_EQ(AreaSize(tessary::Sector, RecordArea::Extra), 60);
    EXPECT_EQ(AreaSize(tessary::Wall, RecordArea::Extra), 24);
    EXPECT_EQ(AreaSize(tessary::Sprite, RecordArea::Extra), 56);
    EXPECT_EQ(AreaSize(tessary::NoKind, RecordArea::Base), 0);
    EXPECT_TRUE(Catalogue(tessary::NoKind, RecordArea::Extra).empty());
}

// Every bit of every area belongs to exactly one field: the fields follow one another without
// gap or overlap from bit 0 to the area's last bit, each 1 to 32 bits wide, under a name that
// is unique in its area.
TEST(FieldCatalogue, EveryAreaIsCoveredExactlyOnce) {
    for (ObjectKind kind : tessary::kAllKinds) {
        for (RecordArea area : kAreas) {
            SCOPED_TRACE(AreaTrace(kind, area));
            const auto fields = Catalogue(kind, area);
            ASSERT_FALSE(fields.empty());
            std::vector<int> owners(static_cast<std::size_t>(AreaSize(kind, area) * 8), 0);
            std::set<std::string_view> names;
            std::int32_t expectedOffset = 0;
            for (const FieldInfo& field : fields) {
                SCOPED_TRACE(std::string(field.name));
                EXPECT_EQ(field.bitOffset, expectedOffset);
                EXPECT_GE(field.bitWidth, 1);
                EXPECT_LE(field.bitWidth, 32);
                EXPECT_TRUE(names.insert(field.name).second) << "name used twice";
                for (std::int32_t bit = field.bitOffset; bit < field.bitOffset + field.bitWidth;
                     ++bit) {
                    ASSERT_LT(bit, static_cast<std::int32_t>(owners.size()));
                    ++owners[static_cast<std::size_t>(bit)];
                }
                expectedOffset = field.bitOffset + field.bitWidth;
            }
            for (std::size_t bit = 0; bit < owners.size(); ++bit) {
                EXPECT_EQ(owners[bit], 1) << "bit " << bit;
            }
        }
    }
}

// The base record's last field is the extra index the decoder reads.
TEST(FieldCatalogue, BaseRecordsEndWithTheExtraIndex) {
    for (ObjectKind kind : tessary::kAllKinds) {
        SCOPED_TRACE(tessary::KindName(kind));
        const FieldInfo& last = Catalogue(kind, RecordArea::Base).back();
        EXPECT_EQ(last.name, "extra");
        std::vector<std::uint8_t> record(static_cast<std::size_t>(AreaSize(kind, RecordArea::Base)),
                                         0x11);
        for (const std::int16_t index : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{0x1234}}) {
            record[record.size() - 2] = static_cast<std::uint8_t>(index & 0xFF);
            record[record.size() - 1] = static_cast<std::uint8_t>((index >> 8) & 0xFF);
            EXPECT_EQ(ReadField(last, record), tessary::ReadExtraIndex(record));
        }
    }
}

// The fields that name other records, as the game uses them. A field added with a target, or a
// target lost, shows here.
TEST(FieldCatalogue, FieldsNamingOtherRecordsAreMarked) {
    using enum FieldTarget;
    const std::set<std::tuple<ObjectKind, RecordArea, std::string_view, FieldTarget>> expected = {
        {tessary::Sector, RecordArea::Base, "wallptr", Wall},
        {tessary::Sector, RecordArea::Base, "extra", XSector},
        {tessary::Sector, RecordArea::Extra, "reference", Sector},
        {tessary::Sector, RecordArea::Extra, "marker0", Sprite},
        {tessary::Sector, RecordArea::Extra, "marker1", Sprite},
        {tessary::Wall, RecordArea::Base, "point2", Wall},
        {tessary::Wall, RecordArea::Base, "nextwall", Wall},
        {tessary::Wall, RecordArea::Base, "nextsector", Sector},
        {tessary::Wall, RecordArea::Base, "extra", XWall},
        {tessary::Wall, RecordArea::Extra, "reference", Wall},
        {tessary::Sprite, RecordArea::Base, "sectnum", Sector},
        {tessary::Sprite, RecordArea::Base, "owner", Sprite},
        {tessary::Sprite, RecordArea::Base, "index", Sprite},
        {tessary::Sprite, RecordArea::Base, "extra", XSprite},
        {tessary::Sprite, RecordArea::Extra, "reference", Sprite},
        {tessary::Sprite, RecordArea::Extra, "target", Sprite},
        {tessary::Sprite, RecordArea::Extra, "burnSource", Sprite},
    };
    std::set<std::tuple<ObjectKind, RecordArea, std::string_view, FieldTarget>> marked;
    for (ObjectKind kind : tessary::kAllKinds) {
        for (RecordArea area : kAreas) {
            for (const FieldInfo& field : Catalogue(kind, area)) {
                if (field.target != None) {
                    marked.insert({kind, area, field.name, field.target});
                }
            }
        }
    }
    EXPECT_EQ(marked, expected);
}

// The value of each reference field that names no record, as the game and its editor write
// it: 0 in an x-sprite's target and burnSource (the editor starts an extra record at zero),
// 65535 in a sector's markers (the editor's -1, read unsigned), -1 everywhere else. A value
// below zero names no record in any field.
TEST(FieldCatalogue, ReferenceFieldsSayWhichValueNamesNoRecord) {
    const std::set<std::tuple<ObjectKind, RecordArea, std::string_view, std::int64_t>> expected = {
        {tessary::Sector, RecordArea::Base, "wallptr", -1},
        {tessary::Sector, RecordArea::Base, "extra", -1},
        {tessary::Sector, RecordArea::Extra, "reference", -1},
        {tessary::Sector, RecordArea::Extra, "marker0", 65535},
        {tessary::Sector, RecordArea::Extra, "marker1", 65535},
        {tessary::Wall, RecordArea::Base, "point2", -1},
        {tessary::Wall, RecordArea::Base, "nextwall", -1},
        {tessary::Wall, RecordArea::Base, "nextsector", -1},
        {tessary::Wall, RecordArea::Base, "extra", -1},
        {tessary::Wall, RecordArea::Extra, "reference", -1},
        {tessary::Sprite, RecordArea::Base, "sectnum", -1},
        {tessary::Sprite, RecordArea::Base, "owner", -1},
        {tessary::Sprite, RecordArea::Base, "index", -1},
        {tessary::Sprite, RecordArea::Base, "extra", -1},
        {tessary::Sprite, RecordArea::Extra, "reference", -1},
        {tessary::Sprite, RecordArea::Extra, "target", 0},
        {tessary::Sprite, RecordArea::Extra, "burnSource", 0},
    };
    std::set<std::tuple<ObjectKind, RecordArea, std::string_view, std::int64_t>> found;
    for (ObjectKind kind : tessary::kAllKinds) {
        for (RecordArea area : kAreas) {
            for (const FieldInfo& field : Catalogue(kind, area)) {
                if (field.target != FieldTarget::None) {
                    found.insert({kind, area, field.name, field.noRecord});
                }
            }
        }
    }
    EXPECT_EQ(found, expected);

    const FieldInfo* target = FindField(tessary::Sprite, RecordArea::Extra, "target");
    const FieldInfo* marker0 = FindField(tessary::Sector, RecordArea::Extra, "marker0");
    const FieldInfo* owner = FindField(tessary::Sprite, RecordArea::Base, "owner");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(marker0, nullptr);
    ASSERT_NE(owner, nullptr);
    using tessary::fields::NamesNoRecord;
    EXPECT_TRUE(NamesNoRecord(*target, 0));
    EXPECT_TRUE(NamesNoRecord(*target, -1));
    EXPECT_FALSE(NamesNoRecord(*target, 1));
    EXPECT_TRUE(NamesNoRecord(*marker0, 65535));
    EXPECT_FALSE(NamesNoRecord(*marker0, 0));
    EXPECT_FALSE(NamesNoRecord(*marker0, 65534));
    EXPECT_TRUE(NamesNoRecord(*owner, -1));
    EXPECT_FALSE(NamesNoRecord(*owner, 0));
}

// A marker sprite's owner names the sector it belongs to; any other sprite's owner a sprite.
TEST(FieldCatalogue, MarkerSpritesOwnASector) {
    const FieldInfo* owner = FindField(tessary::Sprite, RecordArea::Base, "owner");
    const FieldInfo* statnum = FindField(tessary::Sprite, RecordArea::Base, "statnum");
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(statnum, nullptr);
    std::vector<std::uint8_t> sprite(44, 0);
    const auto withStatnum = [&](std::uint8_t value) {
        sprite[static_cast<std::size_t>(statnum->bitOffset / 8)] = value;
        return tessary::fields::TargetIn(tessary::Sprite, *owner, sprite);
    };
    EXPECT_EQ(withStatnum(10), FieldTarget::Sector);
    EXPECT_EQ(withStatnum(0), FieldTarget::Sprite);
    EXPECT_EQ(withStatnum(4), FieldTarget::Sprite);
    const FieldInfo* sectnum = FindField(tessary::Sprite, RecordArea::Base, "sectnum");
    ASSERT_NE(sectnum, nullptr);
    EXPECT_EQ(tessary::fields::TargetIn(tessary::Sprite, *sectnum, sprite), FieldTarget::Sector);
    EXPECT_EQ(FindField(tessary::Sprite, RecordArea::Base, "no such field"), nullptr);
}

// A sector's marker1 names a sprite only where the game reads it, in a sector sliding between
// two markers (types 614 and 616); a teleport (604) or rotating (615, 617) sector reads marker0
// alone and leaves 0 in marker1. marker0 names a sprite in every sector.
TEST(FieldCatalogue, Marker1NamesASpriteOnlyInSlidingSectors) {
    const FieldInfo* marker0 = FindField(tessary::Sector, RecordArea::Extra, "marker0");
    const FieldInfo* marker1 = FindField(tessary::Sector, RecordArea::Extra, "marker1");
    const FieldInfo* type = FindField(tessary::Sector, RecordArea::Base, "type");
    ASSERT_NE(marker0, nullptr);
    ASSERT_NE(marker1, nullptr);
    ASSERT_NE(type, nullptr);
    const std::vector<std::pair<std::int32_t, FieldTarget>> cases = {
        {614, FieldTarget::Sprite}, {616, FieldTarget::Sprite}, {604, FieldTarget::None},
        {615, FieldTarget::None},   {617, FieldTarget::None},   {0, FieldTarget::None},
    };
    for (const auto& [sectorType, marker1Names] : cases) {
        SCOPED_TRACE("type " + std::to_string(sectorType));
        std::vector<std::uint8_t> sector(40, 0);
        sector[static_cast<std::size_t>(type->bitOffset / 8)] =
            static_cast<std::uint8_t>(sectorType & 0xFF);
        sector[static_cast<std::size_t>(type->bitOffset / 8 + 1)] =
            static_cast<std::uint8_t>(sectorType >> 8);
        EXPECT_EQ(tessary::fields::TargetIn(tessary::Sector, *marker1, sector), marker1Names);
        EXPECT_EQ(tessary::fields::TargetIn(tessary::Sector, *marker0, sector),
                  FieldTarget::Sprite);
    }
}

// The matcher reads what a field names once per map for every field but those whose target
// depends on the record, so no other field may have one.
TEST(FieldCatalogue, OnlyTheSpritesOwnerAndASectorsMarker1NameWhatTheirRecordSays) {
    std::vector<std::string> dependent;
    for (const ObjectKind kind : {tessary::Sector, tessary::Wall, tessary::Sprite}) {
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const FieldInfo& field : Catalogue(kind, area)) {
                if (tessary::fields::TargetDependsOnRecord(kind, field)) {
                    dependent.emplace_back(field.name);
                }
            }
        }
    }
    EXPECT_EQ(dependent, (std::vector<std::string>{"marker1", "owner"}));
    // Told apart by kind as well: no other kind's table holds an owner, but the kind decides.
    const FieldInfo* owner = FindField(tessary::Sprite, RecordArea::Base, "owner");
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(tessary::fields::TargetDependsOnRecord(tessary::Wall, *owner));
}

struct ByteCase {
    ObjectKind kind;
    RecordArea area;
    std::int32_t byteOffset;
    std::vector<std::string_view> names;
};

// A byte of a bit-packed record can hold parts of several fields.
TEST(FieldCatalogue, FieldsAtAByte) {
    const std::vector<ByteCase> cases = {
        {tessary::Sector, RecordArea::Base, 0, {"wallptr"}},
        {tessary::Sector, RecordArea::Base, 7, {"ceilingz"}},
        {tessary::Sector, RecordArea::Base, 39, {"extra"}},
        {tessary::Wall, RecordArea::Base, 20, {"shade"}},
        {tessary::Sector, RecordArea::Extra, 1, {"reference", "state", "busy"}},
        {tessary::Sector,
         RecordArea::Extra,
         13,
         {"waitTimeA", "restState", "interruptible", "amplitude"}},
        {tessary::Sector,
         RecordArea::Extra,
         59,
         {"bobSpeed", "bobAlways", "bobFloor", "bobCeiling", "bobRotate"}},
        {tessary::Wall, RecordArea::Extra, 14, {"panXVel", "panYVel"}},
        {tessary::Wall, RecordArea::Extra, 23, {"unused4"}},
        {tessary::Sprite, RecordArea::Extra, 5, {"txID", "rxID"}},
        {tessary::Sprite, RecordArea::Extra, 23, {"goalAng", "dodgeDir", "locked", "medium"}},
        {tessary::Sprite, RecordArea::Extra, 55, {"unused5"}},
        {tessary::Sprite, RecordArea::Extra, 56, {}},
        {tessary::Sprite, RecordArea::Base, -1, {}},
        {tessary::Wall, RecordArea::Extra, 24, {}},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(AreaTrace(c.kind, c.area) + " byte " + std::to_string(c.byteOffset));
        std::vector<std::string_view> names;
        for (const FieldInfo* field : FieldsAtByte(c.kind, c.area, c.byteOffset)) {
            names.push_back(field->name);
        }
        EXPECT_EQ(names, c.names);
    }
}

// Every byte of every area names at least one field, and each field named holds a bit of it.
TEST(FieldCatalogue, EveryByteNamesTheFieldsHoldingIt) {
    for (ObjectKind kind : tessary::kAllKinds) {
        for (RecordArea area : kAreas) {
            SCOPED_TRACE(AreaTrace(kind, area));
            for (std::int32_t byte = 0; byte < AreaSize(kind, area); ++byte) {
                const auto fields = FieldsAtByte(kind, area, byte);
                EXPECT_FALSE(fields.empty()) << "byte " << byte;
                for (const FieldInfo* field : fields) {
                    EXPECT_LT(field->bitOffset, byte * 8 + 8);
                    EXPECT_GT(field->bitOffset + field->bitWidth, byte * 8);
                }
            }
        }
    }
}

// Reading is sign-aware at every width, and bits past the end of a short area read as zero.
TEST(FieldCatalogue, ReadFieldSignsAndStopsAtTheEnd) {
    struct ReadCase {
        FieldInfo field;
        std::vector<std::uint8_t> bytes;
        std::int64_t value;
    };
    const std::vector<ReadCase> cases = {
        {{"u32", 0, 32, false}, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
        {{"s32", 0, 32, true}, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{"s32 at bit 7", 7, 32, true}, {0x80, 0xFF, 0xFF, 0xFF, 0x7F}, -1},
        {{"s32 min", 8, 32, true}, {0x00, 0x00, 0x00, 0x00, 0x80}, -2147483648LL},
        {{"s2", 3, 2, true}, {0x10}, -2},
        {{"u2", 3, 2, false}, {0x10}, 2},
        {{"s1", 7, 1, true}, {0x80}, -1},
        {{"u12 straddling", 4, 12, false}, {0xA0, 0xBC}, 0xBCA},
        {{"s14 straddling", 2, 14, true}, {0xFC, 0xFF}, -1},
        {{"past the end", 8, 16, false}, {0xFF, 0x34}, 0x34},
        {{"wholly past the end", 40, 16, true}, {0xFF, 0xFF}, 0},
        {{"empty", 0, 8, true}, {}, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.field.name));
        EXPECT_EQ(ReadField(c.field, c.bytes), c.value);
    }
}

// DecodeArea gives every field in catalogue order with the value ReadField reads.
TEST(FieldCatalogue, DecodeAreaIsEveryFieldInOrder) {
    std::vector<std::uint8_t> bytes(56);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const auto fields = Catalogue(tessary::Sprite, RecordArea::Extra);
    const auto values = tessary::fields::DecodeArea(tessary::Sprite, RecordArea::Extra, bytes);
    ASSERT_EQ(values.size(), fields.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].field, &fields[i]);
        EXPECT_EQ(values[i].value, ReadField(fields[i], bytes));
    }
}

}  // namespace
