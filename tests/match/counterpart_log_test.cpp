#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "match/counterpart_log.h"
#include "match/map_digest.h"
#include "match/reference_votes.h"

namespace testmap {
namespace {

using tessary::ObjectKind;
using tessary::match::AlteredRecords;
using tessary::match::CounterpartLog;
using tessary::match::KindMatching;
using tessary::match::MapDigest;

KindMatching Identity(std::int32_t count) {
    KindMatching matching;
    for (std::int32_t i = 0; i < count; ++i) {
        matching.AToB.push_back(i);
        matching.BToA.push_back(i);
    }
    return matching;
}

std::vector<std::int32_t> Flagged(std::int32_t count, const auto& flagged) {
    std::vector<std::int32_t> records;
    for (std::int32_t record = 0; record < count; ++record) {
        if (flagged(record)) {
            records.push_back(record);
        }
    }
    return records;
}

// A grid of 2 x 2 sectors (0 1 over 2 3) with one wall per side and one sprite in each: sector
// s owns walls 4s..4s+3 (top, right, bottom, left) and sprite s. Sector 1's counterpart
// changes in both maps, as when a round pairs it otherwise.
TEST(AlteredRecords, AreThoseThatReadTheChangedRecordOrAreNamedByIt) {
    const MapRecipe grid = GridLevel({2, 2, 1, 1});
    const auto store = MapOf(grid);
    const tessary::match::RecordReadings readings = tessary::match::CatalogueReadings();
    const auto references = tessary::match::FindReferenceFields(readings, *store, *store);
    const MapDigest a(*store, readings, references);
    const MapDigest b(*store, readings, references);
    const tessary::match::ReferenceVotes referrers(a, b);

    CounterpartLog log;
    const KindMatching before = Identity(4);
    KindMatching after = before;
    after.AToB[1] = -1;
    after.BToA[1] = -1;
    log.Log(tessary::Sector, before, after);
    ASSERT_EQ(log.Size(), 2U);

    struct AlteredCase {
        ObjectKind kind;
        std::int32_t count;
        std::vector<std::int32_t> inA;
        std::vector<std::int32_t> inB;
    };
    const std::vector<AlteredCase> cases = {
        // Its own counterpart changed; no sector names another.
        {tessary::Sector, 4, {1}, {}},
        // Walls 1 and 12 face sector 1 and read it; its first wall, 4, gets its votes.
        {tessary::Wall, 16, {1, 4, 12}, {1, 12}},
        // Sprite 1 stands in it.
        {tessary::Sprite, 4, {1}, {1}},
    };
    for (const AlteredCase& c : cases) {
        SCOPED_TRACE(std::string(tessary::KindName(c.kind)));
        const AlteredRecords altered(c.kind, log.Since(0), a, b, referrers);
        EXPECT_EQ(Flagged(c.count, [&](std::int32_t r) { return altered.InA(r); }), c.inA);
        EXPECT_EQ(Flagged(c.count, [&](std::int32_t r) { return altered.InB(r); }), c.inB);
        // Nothing logged since: nothing altered.
        const AlteredRecords none(c.kind, log.Since(log.Size()), a, b, referrers);
        EXPECT_TRUE(
            Flagged(c.count, [&](std::int32_t r) { return none.InA(r) || none.InB(r); }).empty());
    }
}

}  // namespace
}  // namespace testmap
