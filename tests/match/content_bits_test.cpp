#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "map_editor.h"
#include "map_writer.h"
#include "match/map_digest.h"

// The matcher counts what two records hold themselves over masked words of their slots; the
// counts must be those of reading every field's value: a mask that misses a bit, or a field
// that runs over from one word into the next, shows as a count that differs.
namespace testmap {
namespace {

using tessary::fields::ComparedFields;
using tessary::fields::RecordArea;
using tessary::match::ContentCounts;
using tessary::match::MapDigest;
using tessary::match::RecordReadings;
using tessary::match::ReferenceFieldLists;

// Records of every kind whose bytes are random, about half of them 0 so that fields both hold
// something and hold nothing; every other record has an extra record. edited flips some bytes
// of a copy.
MapRecipe RandomRecords(std::mt19937& random) {
    MapRecipe recipe;
    std::uniform_int_distribution<int> byte(0, 255);
    for (const Kind kind : {kSector, kWall, kSprite}) {
        for (int index = 0; index < 24; ++index) {
            Record record =
                MakeRecord(kind, 0, static_cast<std::int16_t>(index % 2 == 0 ? index : -1), 0,
                           recipe.extraLengths[kind]);
            // The last two base bytes hold the extra index.
            for (std::size_t at = 0; at + 2 < record.base.size(); ++at) {
                record.base[at] = byte(random) < 128 ? 0 : static_cast<std::uint8_t>(byte(random));
            }
            for (std::uint8_t& value : record.extra) {
                value = byte(random) < 128 ? 0 : static_cast<std::uint8_t>(byte(random));
            }
            recipe.records[kind].push_back(record);
        }
    }
    return recipe;
}

MapRecipe Edited(MapRecipe recipe, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& records : recipe.records) {
        for (Record& record : records) {
            for (std::size_t at = 0; at + 2 < record.base.size(); ++at) {
                if (byte(random) < 16) {
                    record.base[at] ^= static_cast<std::uint8_t>(1 + byte(random) % 255);
                }
            }
        }
    }
    return recipe;
}

// What two records hold themselves, field by field: the fields the reading compares that name
// no record and that the game uses, the extra record's only when both have one.
ContentCounts CountByFields(const MapDigest& a, std::int32_t recordA, const MapDigest& b,
                            std::int32_t recordB, tessary::ObjectKind kind) {
    ContentCounts counts;
    const bool bothHaveExtra = a.Kind(kind).HasExtra(recordA) && b.Kind(kind).HasExtra(recordB);
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        if (area == RecordArea::Extra && !bothHaveExtra) {
            break;
        }
        const auto& reading = a.Reading(kind).Area(area);
        for (const tessary::fields::FieldInfo& field : reading.Fields) {
            bool isReference = false;
            for (const tessary::match::ReferenceField& reference : a.References(kind)) {
                isReference = isReference || (reference.Area == area && reference.Field == &field);
            }
            if (!reading.Compares(field) || field.unused || isReference) {
                continue;
            }
            const std::int64_t valueA =
                tessary::fields::ReadField(field, a.AreaBytes(kind, area, recordA));
            const std::int64_t valueB =
                tessary::fields::ReadField(field, b.AreaBytes(kind, area, recordB));
            counts.Fields += valueA != 0 || valueB != 0 ? 1 : 0;
            counts.Differing += valueA != valueB ? 1 : 0;
        }
    }
    return counts;
}

TEST(ContentBits, CountsWhatReadingEveryFieldCounts) {
    std::mt19937 random(20261217U);
    const MapRecipe before = RandomRecords(random);
    const auto storeA = MapOf(before);
    const auto storeB = MapOf(Edited(before, random));
    for (const ComparedFields compared : {ComparedFields::KeptOnLoad, ComparedFields::All}) {
        SCOPED_TRACE(compared == ComparedFields::All ? "all fields" : "fields kept on load");
        const RecordReadings readings = tessary::match::CatalogueReadings(compared);
        const ReferenceFieldLists references =
            tessary::match::FindReferenceFields(readings, *storeA, *storeB);
        const MapDigest a(*storeA, readings, references);
        const MapDigest b(*storeB, readings, references);
        for (const tessary::ObjectKind kind : tessary::kAllKinds) {
            ASSERT_GT(a.Kind(kind).Count, 0);
            std::int32_t differing = 0;
            for (std::int32_t i = 0; i < a.Kind(kind).Count; ++i) {
                for (std::int32_t j = 0; j < b.Kind(kind).Count; ++j) {
                    const ContentCounts expected = CountByFields(a, i, b, j, kind);
                    const ContentCounts counted = a.CompareContent(kind, i, b, j);
                    ASSERT_EQ(counted.Fields, expected.Fields) << "records " << i << ", " << j;
                    ASSERT_EQ(counted.Differing, expected.Differing)
                        << "records " << i << ", " << j;
                    differing += expected.Differing;
                }
            }
            // The records differ, so the counts above compared something.
            EXPECT_GT(differing, 0);
        }
    }
}

}  // namespace
}  // namespace testmap
