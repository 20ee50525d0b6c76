#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "diff/index_diff.h"
#include "dump/json_diff.h"
#include "grid_level.h"
#include "json_as_text.h"
#include "matched_diff_lines.h"

// A record that gains or loses its extra record: the diffs say what that extra record holds,
// so that an edit made there (a conveyor set up in a new x-sector) shows.
namespace testmap {
namespace {

// The small grid level, whose sector 0 has no extra record.
MapRecipe PlainGrid() {
    return GridLevel({2, 2, 1, 1});
}

// The same, with sector 0 made a conveyor in an extra record of its own (index 2), which also
// holds values that name nothing (markers 65535) and its owner, which the game rewrites.
MapRecipe ConveyorGrid(bool panning) {
    MapRecipe map = PlainGrid();
    Record& sector = map.records[kSector][0];
    SetField(sector, kSector, RecordArea::Base, "extra", 2);
    SetField(sector, kSector, RecordArea::Extra, "reference", 0);
    SetField(sector, kSector, RecordArea::Extra, "marker0", 65535);
    SetField(sector, kSector, RecordArea::Extra, "marker1", 65535);
    if (panning) {
        SetField(sector, kSector, RecordArea::Extra, "panAlways", 1);
        SetField(sector, kSector, RecordArea::Extra, "panVel", 10);
        SetField(sector, kSector, RecordArea::Extra, "panAngle", 1536);
    }
    return map;
}

struct PresenceCase {
    std::string name;
    MapRecipe a;
    MapRecipe b;
    std::string line;  // sector 0's, compared by content and by index alike
    std::string json;  // its "extra" member
};

std::unique_ptr<tessary::Map> Decoded(const MapRecipe& recipe) {
    auto map = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(WriteMap(recipe), *map, quiet);
    return map;
}

std::vector<std::string> SectorZeroLines(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [](const std::string& line) { return line.starts_with("sector 0:"); });
    return found;
}

TEST(ExtraRecordPresence, DiffsListWhatTheLoneExtraRecordHolds) {
    const std::vector<PresenceCase> cases = {
        {"gained", PlainGrid(), ConveyorGrid(true),
         "sector 0: extra -1 -> 2; extra record only in B: panAlways=1 panVel=10 panAngle=1536",
         R"({"panAlways":{"a":null,"b":1},"panVel":{"a":null,"b":10},"panAngle":{"a":null,"b":1536}})"},
        {"lost", ConveyorGrid(true), PlainGrid(),
         "sector 0: extra 2 -> -1; extra record only in A: panAlways=1 panVel=10 panAngle=1536",
         R"({"panAlways":{"a":1,"b":null},"panVel":{"a":10,"b":null},"panAngle":{"a":1536,"b":null}})"},
        {"gained, holding nothing", PlainGrid(), ConveyorGrid(false),
         "sector 0: extra -1 -> 2; extra record only in B", "{}"},
    };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SectorZeroLines(MatchedDiffLines(c.a, c.b)), std::vector<std::string>{c.line});
        const auto a = Decoded(c.a);
        const auto b = Decoded(c.b);
        std::ostringstream byIndex;
        tessary::dump::WriteDiff(byIndex, tessary::diff::DiffFieldsByIndex(*a, *b), a->Header,
                                 b->Header);
        EXPECT_EQ(SectorZeroLines(SplitLines(byIndex.str())), std::vector<std::string>{c.line});
        std::ostringstream json;
        tessary::dump::WriteDiffJson(
            json, tessary::diff::DiffMatched(*a, *b, tessary::match::CatalogueReadings()),
            a->Header, b->Header, {});
        std::vector<std::string> extras;
        for (const Json& change : OfType(ParseJsonLines(json.str()), "change")) {
            if (change["kind"] == "sector" && change["indexA"] == 0) {
                extras.push_back(change["extra"].dump());
            }
        }
        EXPECT_EQ(extras, std::vector<std::string>{c.json});
    }
}

}  // namespace
}  // namespace testmap
