// A changed wall's or sprite's line names the sector it stands in, in each map, as --check
// names a finding's: in the text of every diff and in its JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "diff/diff_text.h"
#include "diff/index_diff.h"
#include "diff/matched_diff.h"
#include "dump/json_diff.h"
#include "fields/map_fields.h"
#include "grid_level.h"
#include "map_editor.h"
#include "room_maps.h"

namespace testmap {
namespace {

using tessary::fields::MapFields;

// Four rooms: sector s has walls 4s to 4s+3, and sprite s stands in it; the fields the cases
// change start at known values.
MapRecipe Rooms() {
    MapRecipe rooms =
        GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
    Set(rooms, kWall, 5, "shade", 0);
    Set(rooms, kSprite, 2, "picnum", 100);
    Set(rooms, kSprite, 1, "picnum", 100);
    Set(rooms, kSector, 1, "floorshade", 0);
    return rooms;
}

struct SectorCase {
    const char* what;
    std::function<void(MapRecipe&)> edit;  // what becomes of the rooms in map B
    std::string matched;                   // the matched diff's line
    std::string byIndex;                   // the line of record k against record k
    nlohmann::json sectorA;                // the JSON's "sectorA" and "sectorB"; null: none
    nlohmann::json sectorB;
};

// Each report's one changed line, and the JSON's one change, of rooms against edited rooms.
class DiffSectors : public testing::TestWithParam<SectorCase> {
  protected:
    void SetUp() override {
        MapRecipe b = Rooms();
        GetParam().edit(b);
        a_ = DecodeRecipe(Rooms());
        b_ = DecodeRecipe(b);
        fieldsA_ = std::make_unique<MapFields>(*a_.map);
        fieldsB_ = std::make_unique<MapFields>(*b_.map);
        look_.Maps = {fieldsA_.get(), fieldsB_.get()};
    }

    [[nodiscard]] tessary::diff::MatchedMapDiff Matched() const {
        return tessary::diff::DiffMatched(*a_.map, *b_.map, tessary::match::CatalogueReadings());
    }

    // The lines of report that are no kind's summary.
    static std::vector<std::string> ChangedLines(const std::string& report) {
        std::vector<std::string> lines;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);) {
            if (line.find("changed,") == std::string::npos &&
                line.find("records differ") == std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    DecodedMap a_;
    DecodedMap b_;
    std::unique_ptr<MapFields> fieldsA_;
    std::unique_ptr<MapFields> fieldsB_;
    tessary::dump::DiffLook look_;
};

TEST_P(DiffSectors, TheMatchedDiffNamesEachSidesSector) {
    std::ostringstream out;
    tessary::dump::WriteDiff(out, Matched(), a_.map->Header, b_.map->Header, look_);
    EXPECT_EQ(ChangedLines(out.str()), std::vector<std::string>{GetParam().matched});
}

TEST_P(DiffSectors, RecordKAgainstRecordKNamesThemToo) {
    std::ostringstream out;
    tessary::dump::WriteDiff(out, tessary::diff::DiffFieldsByIndex(*a_.map, *b_.map),
                             a_.map->Header, b_.map->Header, look_);
    EXPECT_EQ(ChangedLines(out.str()), std::vector<std::string>{GetParam().byIndex});
}

TEST_P(DiffSectors, TheJsonHoldsEachSidesSector) {
    std::ostringstream out;
    tessary::dump::WriteDiffJson(out, Matched(), a_.map->Header, b_.map->Header, look_);
    std::istringstream in(out.str());
    int changes = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json object = nlohmann::json::parse(line);
        if (object.at("type") != "change") {
            continue;
        }
        ++changes;
        const std::string kind = object.at("kind");
        if (kind == "wall" || kind == "sprite") {
            EXPECT_EQ(object.at("sectorA"), GetParam().sectorA) << line;
            EXPECT_EQ(object.at("sectorB"), GetParam().sectorB) << line;
        } else {
            EXPECT_FALSE(object.contains("sectorA")) << line;
            EXPECT_FALSE(object.contains("sectorB")) << line;
        }
    }
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Diff, DiffSectors,
    testing::Values(
        SectorCase{"a wall of sector 1", [](MapRecipe& b) { Set(b, kWall, 5, "shade", 8); },
                   "wall 5 (sector 1): shade 0 -> 8", "wall 5 (sector 1): shade 0 -> 8", 1, 1},
        SectorCase{"a sprite in sector 2", [](MapRecipe& b) { Set(b, kSprite, 2, "picnum", 101); },
                   "sprite 2 (sector 2): picnum 100 -> 101",
                   "sprite 2 (sector 2): picnum 100 -> 101", 2, 2},
        SectorCase{"a sprite moved to another sector",
                   [](MapRecipe& b) { Set(b, kSprite, 3, "sectnum", 0); },
                   "sprite A 3 (sector 3) = B 3 (sector 0): sectnum 3 -> 0",
                   "sprite A 3 (sector 3) = B 3 (sector 0): sectnum 3 -> 0", 3, 0},
        SectorCase{"a sprite in no sector", [](MapRecipe& b) { Set(b, kSprite, 1, "sectnum", -1); },
                   "sprite A 1 (sector 1) = B 1: sectnum 1 -> -1",
                   "sprite A 1 (sector 1) = B 1: sectnum 1 -> -1", 1, nullptr},
        SectorCase{"a sector names none", [](MapRecipe& b) { Set(b, kSector, 1, "floorshade", 4); },
                   "sector 1: floorshade 0 -> 4", "sector 1: floorshade 0 -> 4", nullptr, nullptr}),
    [](const testing::TestParamInfo<SectorCase>& param) {
        std::string name = param.param.what;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

}  // namespace
}  // namespace testmap
