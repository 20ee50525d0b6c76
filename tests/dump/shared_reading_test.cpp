#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "map_writer.h"
#include "program_runner.h"

#ifdef _WIN32
#include <windows.h>

#include "mapfile/utf8_path.h"
#endif

// Reading a map from the command line lets other readers in: git's textconv, an editor or a
// second tessary-dump may read the same map at the same moment. Writers stay out while it
// reads, so a map that another program holds open for writing is refused with a clear reason.
namespace testmap {
namespace {

// Another program's open of a file, held while it lives.
class HeldOpen {
  public:
#ifdef _WIN32
    static HeldOpen ForReading(const std::string& path) {
        return {path, GENERIC_READ, FILE_SHARE_READ};
    }
    static HeldOpen ForWriting(const std::string& path) {
        return {path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
    }
    ~HeldOpen() {
        CloseHandle(handle_);
    }
#else
    static HeldOpen ForReading(const std::string& path) {
        return HeldOpen(path);
    }
#endif
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

  private:
#ifdef _WIN32
    HeldOpen(const std::string& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(tessary::PathFromUtf8(path).c_str(), access, sharing, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot hold " << path << " open";
    }
    HANDLE handle_;
#else
    explicit HeldOpen(const std::string& path) : stream_(path, std::ios::binary) {
        EXPECT_TRUE(stream_.is_open()) << "cannot hold " << path << " open";
    }
    std::ifstream stream_;
#endif
};

std::string WriteSmallMap(const std::string& name) {
    MapRecipe recipe;
    recipe.records[kSector] = {MakeRecord(kSector, 0x10, -1)};
    recipe.records[kWall] = {MakeRecord(kWall, 0x20, 0, 0x30, 24), MakeRecord(kWall, 0x40, -1)};
    recipe.records[kSprite] = {MakeRecord(kSprite, 0x50, 0, 0x60, 56)};
    return WriteTempFile(name, WriteMap(recipe));
}

// Each mode reads the map once; every copy of the program runs at the same time while this
// process also holds the map open for reading, so that their reads overlap each other's.
TEST(SharedReading, ManyProgramsReadOneMapAtOnce) {
    const std::string path = WriteSmallMap("read-by-many.map");
    const std::vector<std::vector<std::string>> modes = {
        {path}, {"--fields", path}, {"--log", path}, {"--diff", path, path}};
    std::vector<ProgramRun> alone;
    for (const auto& arguments : modes) {
        alone.push_back(RunDumpProgram(arguments));
        ASSERT_EQ(alone.back().status, 0) << alone.back().err;
    }

    const HeldOpen reader = HeldOpen::ForReading(path);
    std::vector<std::future<ProgramRun>> runs;
    for (int copy = 0; copy < 2; ++copy) {
        for (const auto& arguments : modes) {
            runs.push_back(std::async(std::launch::async, RunDumpProgram, arguments, ""));
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ProgramRun run = runs[i].get();
        const ProgramRun& expected = alone[i % modes.size()];
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, "");
    }
}

#ifdef _WIN32

TEST(SharedReading, AMapHeldOpenForWritingIsRefusedWithItsReason) {
    const std::string path = WriteSmallMap("held-for-writing.map");
    const HeldOpen writer = HeldOpen::ForWriting(path);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {path}, {"--fields", path}, {"--diff", path, path}}) {
        const ProgramRun run = RunDumpProgram(arguments);
        EXPECT_EQ(run.status, 2) << arguments.front();
        EXPECT_EQ(run.out, "") << arguments.front();
        EXPECT_EQ(run.ErrLines().at(0),
                  "tessary-dump: " + path + ": cannot be opened: Permission denied")
            << arguments.front();
    }
}

#endif

}  // namespace
}  // namespace testmap
