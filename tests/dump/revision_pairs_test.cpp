#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "diff/diff_text.h"
#include "diff/index_diff.h"
#include "diff/matched_diff.h"
#include "fields/map_fields.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "program_runner.h"

// Consecutive versions of real maps, as their editor saved them, compared the way a designer
// compares two states of a map.
namespace testmap {
namespace {

using tessary::fields::ComparedFields;

// The pairs beside the project: NAME-a.map, the older version, and NAME-b.map.
const char* const kPairs[] = {"DOOR-CLOSET", "MACHINERY-ESCALATOR", "MODERN-ENEMIES",
                              "MODERN-LASERS", "OTHERSECTORSFX-COUNTER"};

struct LoadedPair {
    std::unique_ptr<tessary::Map> a = std::make_unique<tessary::Map>();
    std::unique_ptr<tessary::Map> b = std::make_unique<tessary::Map>();
    tessary::MapHeader headerA;
    tessary::MapHeader headerB;
};

LoadedPair LoadPair(const std::string& folder, const std::string& name) {
    LoadedPair pair;
    tessary::MapObserver quiet;
    for (const bool older : {true, false}) {
        tessary::Map& map = older ? *pair.a : *pair.b;
        const auto bytes = ReadFileBytes(folder + "/" + name + (older ? "-a.map" : "-b.map"));
        tessary::DecodeMap(bytes, map, quiet);
        (older ? pair.headerA : pair.headerB) = map.Header;
    }
    return pair;
}

// The reports as tessary-dump writes them, a wall's and a sprite's line naming its sector.
std::vector<std::string> MatchedReport(const LoadedPair& pair, ComparedFields compared) {
    const tessary::diff::MatchedMapDiff diff =
        tessary::diff::DiffMatched(*pair.a, *pair.b, tessary::match::CatalogueReadings(compared));
    const tessary::fields::MapFields fieldsA(*pair.a);
    const tessary::fields::MapFields fieldsB(*pair.b);
    tessary::dump::DiffLook look;
    look.Maps = {&fieldsA, &fieldsB};
    std::ostringstream out;
    tessary::dump::WriteDiff(out, diff, pair.headerA, pair.headerB, look);
    return SplitLines(out.str());
}

std::vector<std::string> IndexReport(const LoadedPair& pair, ComparedFields compared) {
    const tessary::fields::MapFields fieldsA(*pair.a);
    const tessary::fields::MapFields fieldsB(*pair.b);
    tessary::dump::DiffLook look;
    look.Maps = {&fieldsA, &fieldsB};
    std::ostringstream out;
    tessary::dump::WriteDiff(out, tessary::diff::DiffFieldsByIndex(*pair.a, *pair.b, compared),
                             pair.headerA, pair.headerB, look);
    return SplitLines(out.str());
}

class RevisionPairs : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = RevisionsFolder();
        if (folder_.empty()) {
            GTEST_SKIP() << "no map revisions beside the project";
        }
    }

    std::string folder_;
};

// The whole report of each pair, checked line by line against the records before it was
// written down: any change in the matcher or the report shows here.
TEST_F(RevisionPairs, ReportsHoldTheirExpectedText) {
    for (const std::string name : kPairs) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> expected =
            ReadFileBytes(std::string(TESSARY_REVISION_REPORTS) + "/" + name + ".txt");
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(MatchedReport(LoadPair(folder_, name), ComparedFields::KeptOnLoad),
                  SplitLines(std::string(expected.begin(), expected.end())));
    }
}

// The report leaves out what the game rewrites on load, is never longer than record k against
// record k, and prints no reference as two equal numbers without saying what each names, with
// every field compared too.
TEST_F(RevisionPairs, ReportsSayWhatTheDesignerChanged) {
    // "index 31 -> 31", "sectnum 6 -> 6,": a change whose two numbers are bare and equal.
    const std::regex bareEqualNumbers(R"((?:: |, |extra )\w+ (-?\d+) -> \1(?:,|;|$))");
    for (const std::string name : kPairs) {
        SCOPED_TRACE(name);
        const LoadedPair pair = LoadPair(folder_, name);
        const tessary::diff::MatchedMapDiff diff =
            tessary::diff::DiffMatched(*pair.a, *pair.b, tessary::match::CatalogueReadings());
        for (const tessary::diff::MatchedKindDiff& kind : diff.Kinds) {
            for (const tessary::diff::ChangedRecord& record : kind.Changed) {
                const auto& changes = record.Differences.Fields;
                for (const auto* area : {&changes.base, &changes.extra}) {
                    for (const tessary::fields::FieldDifference& change : *area) {
                        EXPECT_FALSE(change.field->rewrittenOnLoad)
                            << KindName(kind.Kind) << " A " << record.A << ": "
                            << change.field->name;
                    }
                }
            }
        }
        EXPECT_LE(MatchedReport(pair, ComparedFields::KeptOnLoad).size(),
                  IndexReport(pair, ComparedFields::KeptOnLoad).size());
        for (const ComparedFields compared : {ComparedFields::KeptOnLoad, ComparedFields::All}) {
            for (const std::string& line : MatchedReport(pair, compared)) {
                EXPECT_FALSE(std::regex_search(line, bareEqualNumbers)) << line;
            }
        }
    }
}

// Sprites 16-31 of the older version hold their own numbers in index and reference; the newer
// one keeps them where those sprites now stand at 15-23. Sector 6 lost two of its walls, and the
// sprites standing in it, unchanged, keep it sector 6 rather than a look-alike.
TEST_F(RevisionPairs, SavedNumbersShowOnlyWhenAskedFor) {
    const LoadedPair pair = LoadPair(folder_, "OTHERSECTORSFX-COUNTER");
    const std::vector<std::string> kept = MatchedReport(pair, ComparedFields::KeptOnLoad);
    EXPECT_NE(
        std::ranges::find(kept, "sector 6: wallptr 35 (deleted) -> 35 (A 37), wallnum 8 -> 6"),
        kept.end());
    EXPECT_NE(
        std::ranges::find(kept, "sprite: 0 changed, 9 deleted, 0 inserted, 9 moved, 15 unchanged"),
        kept.end());
    const std::vector<std::string> all = MatchedReport(pair, ComparedFields::All);
    EXPECT_NE(std::ranges::find(all,
                                "sprite A 31 (sector 11) = B 23 (sector 7): index 31 (itself) "
                                "-> 31 (no sprite: "
                                "this is B 23); extra reference 31 (itself) -> 31 (no "
                                "sprite: this is B 23)"),
              all.end());
    EXPECT_NE(std::ranges::find(
                  all, "sprite A 18 (sector 6) = B 16 (sector 6): index 18 (itself) -> 18 (A 20)"),
              all.end());
}

}  // namespace
}  // namespace testmap
