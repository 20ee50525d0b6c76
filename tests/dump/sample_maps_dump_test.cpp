#include <gtest/gtest.h>

#include <filesystem>

#include "dump_test_maps.h"

namespace testmap {
namespace {

std::vector<std::string> SampleMaps() {
    std::vector<std::string> maps;
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        return maps;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".map") {
            maps.push_back(entry.path().string());
        }
    }
    return maps;
}

int HeaderValue(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        if (line.starts_with(name + " = ")) {
            return std::stoi(line.substr(name.size() + 3));
        }
    }
    ADD_FAILURE() << "no " << name << " line";
    return -1;
}

// Every real map beside the project dumps with a good CRC and a line for each of its records,
// and compares equal to itself.
TEST(SampleMapsDump, EveryMapDumpsWithCrcOk) {
    const std::vector<std::string> maps = SampleMaps();
    if (maps.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        const ProgramRun run = RunDumpProgram({path});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = run.OutLines();
        EXPECT_EQ(std::ranges::count(lines, "CRC OK"), 1);
        EXPECT_EQ(std::ranges::count(lines, "4 bytes left."), 1);
        const std::vector<std::string> records = RecordLinesOf(lines);
        const std::array<std::pair<const char*, const char*>, 3> kinds = {
            {{"sector ", "NumSectors"}, {"wall ", "NumWalls"}, {"sprite ", "NumSprites"}}};
        for (const auto& [prefix, header] : kinds) {
            EXPECT_EQ(
                std::ranges::count_if(
                    records, [&](const std::string& line) { return line.starts_with(prefix); }),
                HeaderValue(lines, header))
                << header;
        }

        const ProgramRun self = RunDumpProgram({"--diff", path, path});
        EXPECT_EQ(self.status, 0) << self.out;
    }
}

}  // namespace
}  // namespace testmap
