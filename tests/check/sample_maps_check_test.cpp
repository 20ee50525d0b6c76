/*
 * Decodes each sample map, runs every check on it and compares the findings, written out as lines
 * of text, with a table keyed by file name. The table holds whole lines in the order they are
 * reported, so a changed word, number or order fails as surely as a new finding. A map the table
 * does not name must give no findings at all. Without a sample folder the test is skipped rather
 * than passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check/map_check.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"

// Every finding of the checks on the real maps beside the project, map by map, so that a change
// in any check shows. The field tests confirm each from the records by other means.
namespace {

std::vector<std::string> CheckLines(const std::string& path) {
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(testmap::ReadFileBytes(path), *store, quiet);
    const tessary::Map& decoded = *store;
    std::vector<std::string> lines;
    for (const tessary::check::Finding& finding : tessary::check::CheckMap(decoded)) {
        lines.push_back(tessary::check::FindingLine(finding));
    }
    return lines;
}

// Writes the expected line for each pair of sprite number and cstat. Bits 4 and 5 are worth 16 and
// 32, so each cstat listed must contain 48: 176 is 128 + 48, and 433 is 256 + 128 + 48 + 1.
std::vector<std::string> BothAlignmentBits(const std::vector<std::pair<int, int>>& sprites) {
    std::vector<std::string> lines;
    for (const auto& [sprite, cstat] : sprites) {
        lines.push_back("sprite " + std::to_string(sprite) + ": cstat " + std::to_string(cstat) +
                        " sets both alignment bits (4 and 5), which the game clears [warning]");
    }
    return lines;
}

// Takes the first list by value, so it can be extended and returned while the caller's own list is
// left as it was.
std::vector<std::string> Concatenated(std::vector<std::string> first,
                                      const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What the checks find in each map; none in a map not listed.
std::map<std::string, std::vector<std::string>> ExpectedFindings() {
    std::vector<std::string> montest;
    for (int sprite = 435; sprite <= 441; ++sprite) {
        montest.push_back("sprite " + std::to_string(sprite) +
                          ": index 0 is not the sprite's number: the game sets it to " +
                          std::to_string(sprite) + " [note]");
    }
    return {
        {"BLOOD-TINY.map",
         {"header: StartSector -1 is not a sector of the map's 1 [error]",
          "sprite 0: index 1 is not the sprite's number: the game sets it to 0 [note]"}},
        {"MODELLING-BASICS.map",
         Concatenated(
             {"wall 2041: nextwall 2063 does not point back (wall 2063 nextwall 2087) [warning]",
              "wall 2087: nextwall 2063 is claimed by wall 2041 too [warning]"},
             BothAlignmentBits({{20, 433},
                                {21, 176},
                                {22, 432},
                                {23, 177},
                                {39, 433},
                                {41, 433},
                                {46, 433},
                                {48, 433},
                                {53, 433},
                                {55, 433},
                                {60, 433},
                                {62, 433}}))},
        {"MONTEST.map", montest},
    };
}

TEST(SampleMapsCheck, EveryMapsFindingsAreTheKnownOnes) {
    const std::string folder = testmap::SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    const std::map<std::string, std::vector<std::string>> expected = ExpectedFindings();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The extension is compared exactly, so a name ending in .MAP is passed over.
        if (entry.path().extension() != ".map") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto listed = expected.find(name);
        // An EXPECT lets the loop go on after a mismatch, so one run reports every map that
        // differs, each under its name from the trace.
        EXPECT_EQ(CheckLines(entry.path().string()),
                  listed == expected.end() ? std::vector<std::string>{} : listed->second);
        ++checked;
    }
    // Keeps an empty or nearly empty folder from passing without any real comparison.
    EXPECT_GE(checked, 3);
}

}  // namespace
