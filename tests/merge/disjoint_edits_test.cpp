#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "check/finding.h"
#include "fields/field_catalogue.h"
#include "grid_level.h"
#include "map/record_view.h"
#include "map_editor.h"
#include "map_writer.h"
#include "mapfile/map_encoder.h"
#include "merge/map_merge.h"
#include "merge_findings.h"
#include "random_edits.h"

// Two random edits of one map, as the benchmark's generator makes them, that pick records far
// apart: merged, they give the records the two edits give made one after the other.
namespace testmap {
namespace {

using tessary::ObjectKind;
using tessary::fields::FieldInfo;

// A record as what it holds, the fields the game rewrites on load left out, with each record it
// names as what that record holds (followed one step): a key that stays when records are
// renumbered.
std::string RecordKey(const tessary::Map& map, ObjectKind kind, std::int32_t index,
                      bool followReferences) {
    const tessary::RecordSlot& slot = map.Records(kind).Slots.at(static_cast<std::size_t>(index));
    const std::span<const std::uint8_t> base =
        std::span(slot.Base).first(static_cast<std::size_t>(tessary::BaseRecordLength(kind)));
    std::string key;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        if (area == RecordArea::Extra &&
            !tessary::HasExtraRecord(slot, tessary::BaseRecordLength(kind))) {
            continue;
        }
        const std::span<const std::uint8_t> bytes =
            area == RecordArea::Base ? base : std::span<const std::uint8_t>(slot.Extra);
        for (const FieldInfo& field : tessary::fields::Catalogue(kind, area)) {
            if (field.rewrittenOnLoad) {
                continue;
            }
            const std::int64_t value = tessary::fields::ReadField(field, bytes);
            const ObjectKind target =
                tessary::fields::RecordKindOf(tessary::fields::TargetIn(kind, field, base));
            if (target == tessary::NoKind || tessary::fields::NamesNoRecord(field, value) ||
                value >= map.Records(target).Count) {
                key += std::to_string(value) + " ";
            } else if (followReferences) {
                key += "(" + RecordKey(map, target, static_cast<std::int32_t>(value), false) + ") ";
            } else {
                key += "* ";
            }
        }
    }
    return key;
}

// Each kind's records as keys, in a fixed order.
std::array<std::vector<std::string>, tessary::kKindCount> RecordKeys(const tessary::Map& map) {
    std::array<std::vector<std::string>, tessary::kKindCount> keys;
    for (const ObjectKind kind : tessary::kAllKinds) {
        auto& kindKeys = keys.at(tessary::KindIndex(kind));
        for (std::int32_t index = 0; index < tessary::StoredRecordCount(map.Records(kind));
             ++index) {
            kindKeys.push_back(RecordKey(map, kind, index, true));
        }
        std::ranges::sort(kindKeys);
    }
    return keys;
}

// The earlier edit picks from the last third of each kind's records, the later one from the
// first third, at indexes the earlier one leaves where they are; the third between keeps
// them apart, as a sector's walls and its neighbours' lie close to it.
struct DisjointScopes {
    EditScope Earlier;
    EditScope Later;
};

DisjointScopes ScopesOf(const MapRecipe& base) {
    DisjointScopes scopes;
    for (const Kind kind : {kSector, kWall, kSprite}) {
        const auto count = static_cast<int>(base.records.at(kind).size());
        scopes.Earlier.First.at(kind) = count * 65 / 100;
        scopes.Later.End.at(kind) = count * 35 / 100;
    }
    return scopes;
}

constexpr int kPerMille = 150;

// What merge(B, E1(B), E2(B)) and E2(E1(B)) come to.
struct Comparison {
    bool BothEdited = false;  // neither edit left the map as it was
    std::vector<std::string> Conflicts;
    bool SameRecords = false;
    std::vector<std::string> NewFindings;
};

Comparison MergeAgainstSequence(const MapRecipe& base, std::uint32_t seed) {
    const DisjointScopes scopes = ScopesOf(base);
    const MapRecipe earlier = EditedAtRandom(base, kPerMille, seed, scopes.Earlier);
    const MapRecipe later = EditedAtRandom(base, kPerMille, seed + 1000, scopes.Later);
    const MapRecipe both = EditedAtRandom(earlier, kPerMille, seed + 1000, scopes.Later);
    const auto baseMap = MapOf(base);
    const auto earlierMap = MapOf(earlier);
    const auto laterMap = MapOf(later);
    const tessary::merge::MergeResult merged =
        tessary::merge::MergeMaps(*baseMap, *earlierMap, *laterMap);
    Comparison comparison;
    comparison.BothEdited =
        WriteMap(earlier) != WriteMap(base) && WriteMap(later) != WriteMap(base);
    for (const tessary::merge::Conflict& conflict : merged.Conflicts) {
        comparison.Conflicts.push_back(tessary::merge::ConflictLine(conflict));
    }
    const auto bothMap = MapOf(both);
    comparison.SameRecords = RecordKeys(*merged.Merged) == RecordKeys(*bothMap);
    // The generator's copies share their originals' extra records, and its joins of a real
    // map's walls may leave a loop open, which --check reports with a record's number that the
    // other edit moves: what the two edits made one after the other hold is no finding of the
    // merge's, and notes, which follow the numbering, are left out.
    comparison.NewFindings = NewFindings(
        *merged.Merged, {baseMap.get(), earlierMap.get(), laterMap.get(), bothMap.get()},
        tessary::check::Severity::Warning);
    return comparison;
}

// With one side untouched, the merge is the other side's file, whichever side that is.
TEST(RandomEdits, MergedWithAnUntouchedSideGiveTheEditedFile) {
    const MapRecipe base = GridLevel({8, 8, 1, 1});
    const auto baseMap = MapOf(base);
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::uint8_t> edited = WriteMap(EditedAtRandom(base, kPerMille, seed));
        const auto editedMap = MapOf(EditedAtRandom(base, kPerMille, seed));
        for (const bool editedIsOurs : {true, false}) {
            const tessary::merge::MergeResult merged =
                editedIsOurs ? tessary::merge::MergeMaps(*baseMap, *editedMap, *baseMap)
                             : tessary::merge::MergeMaps(*baseMap, *baseMap, *editedMap);
            EXPECT_TRUE(merged.Conflicts.empty());
            EXPECT_TRUE(tessary::EncodeMap(*merged.Merged) == edited);
        }
    }
}

TEST(DisjointRandomEdits, MergeAsMadeOneAfterTheOtherOnWrittenLevels) {
    for (const GridLevelShape& shape : {GridLevelShape{8, 8, 1, 1}, GridLevelShape{6, 6, 2, 2}}) {
        for (const std::uint32_t seed : {1U, 2U, 3U, 4U}) {
            SCOPED_TRACE(std::to_string(shape.columns) + " columns, seed " + std::to_string(seed));
            const Comparison comparison = MergeAgainstSequence(GridLevel(shape), seed);
            EXPECT_TRUE(comparison.BothEdited);
            EXPECT_EQ(comparison.Conflicts, std::vector<std::string>{});
            EXPECT_TRUE(comparison.SameRecords);
            EXPECT_EQ(comparison.NewFindings, std::vector<std::string>{});
        }
    }
}

// A real map's records lie in no order of place, so that edits of records far apart by index
// may still meet in a sector, which the merge then reports as a conflict: those are not
// disjoint, and the property is checked on the others.
TEST(DisjointRandomEdits, MergeAsMadeOneAfterTheOtherOnRealMaps) {
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    int disjoint = 0;  // merges of two edits that both changed the map, without a conflict
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".map") {
            continue;
        }
        const MapRecipe base = RecipeOf(ReadFileBytes(entry.path().string()));
        for (const std::uint32_t seed : {1U, 2U, 3U}) {
            SCOPED_TRACE(entry.path().filename().string() + ", seed " + std::to_string(seed));
            const Comparison comparison = MergeAgainstSequence(base, seed);
            if (!comparison.Conflicts.empty()) {
                continue;
            }
            EXPECT_TRUE(comparison.SameRecords);
            EXPECT_EQ(comparison.NewFindings, std::vector<std::string>{});
            disjoint += comparison.BothEdited ? 1 : 0;
        }
    }
    EXPECT_GT(disjoint, 0);
}

}  // namespace
}  // namespace testmap
