/*
 * Builds a scene from each .map file in the sample folder and checks it against the decoded
 * records. Drawn and skipped records must add up to the map's count for each kind, and each line's
 * ends must match wall coordinates read by field name through the catalogue. The test skips itself
 * when there is no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fields/field_catalogue.h"
#include "map_writer.h"
#include "room_maps.h"
#include "scene/map_scene.h"

// The pictures of the real maps beside the project: every record drawn or counted as skipped,
// and each wall's line where its fields, read by the catalogue, put it.
namespace {

using tessary::scene::MapSide;
using tessary::scene::RecordRef;

std::int64_t FieldValue(const tessary::Map& store, tessary::ObjectKind kind, std::int32_t index,
                        const char* name) {
    const tessary::fields::FieldInfo* field =
        tessary::fields::FindField(kind, tessary::RecordArea::Base, name);
    // The slot lookup is bounds-checked, so an index past the slots throws and fails the test
    // instead of reading stray memory.
    return tessary::fields::ReadField(
        *field, store.Records(kind).Slots.at(static_cast<std::size_t>(index)).Base);
}

TEST(SceneSampleMaps, EveryRecordDrawnOrSkipped) {
    const std::string folder = testmap::SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".map") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        // Counted so that a folder holding no .map file fails at the end instead of passing with
        // nothing checked.
        ++maps;
        const testmap::DecodedMap map =
            testmap::DecodeBytes(testmap::ReadFileBytes(entry.path().string()));
        const tessary::scene::Scene scene = tessary::scene::BuildMapScene(*map.map);
        for (const tessary::ObjectKind kind : tessary::kAllKinds) {
            const std::int32_t count = map.map->Records(kind).Count;
            std::int32_t drawn = 0;
            for (std::int32_t index = 0; index < count; ++index) {
                // This counts records, not lines: both walls of a portal find the one line they
                // share, so each adds 1.
                drawn += scene.PrimitiveOf({kind, index, MapSide::Only}).has_value() ? 1 : 0;
            }
            EXPECT_EQ(drawn + scene.Skipped(MapSide::Only, kind), count) << tessary::KindName(kind);
        }
        EXPECT_FALSE(scene.walls.empty());
        for (const auto& line : scene.walls) {
            const std::int32_t wall = line.drawn.record.index;
            const std::int64_t next = FieldValue(*map.map, tessary::Wall, wall, "point2");
            // A wall stores only its start; its end is the start of the wall point2 names. The
            // value becomes an index below, so a negative one stops the test here.
            ASSERT_GE(next, 0);
            EXPECT_EQ(line.from.x, FieldValue(*map.map, tessary::Wall, wall, "x"));
            EXPECT_EQ(line.from.y, FieldValue(*map.map, tessary::Wall, wall, "y"));
            EXPECT_EQ(line.to.x, FieldValue(*map.map, tessary::Wall, static_cast<int>(next), "x"));
            EXPECT_EQ(line.to.y, FieldValue(*map.map, tessary::Wall, static_cast<int>(next), "y"));
        }
    }
    EXPECT_GT(maps, 0);
}

}  // namespace
