/*
 * Runs the dump program with --merge on real files and checks its exit status, its output and the
 * files it leaves. The fixture gives each test a folder, writes base, ours and theirs there,
 * starts the program and reads out.map back as a recipe. The tests expect status 0 for a merge
 * without conflicts, 1 when a conflict was settled in favour of ours, and 2 when an input is
 * refused. The last test does the same with revision pairs from a folder outside the tests and is
 * skipped when there is none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "map_writer.h"
#include "program_runner.h"

namespace testmap {
namespace {

namespace fs = std::filesystem;

// A folder of this test's own for the three inputs and the output.
class MergeProgram : public testing::Test {
  protected:
    MergeProgram() : folder_(fs::path(TempFolder()) / ("merge-" + std::string(Name()))) {
        fs::create_directories(folder_);
    }

    // Static, so the constructor can call it while folder_ is still being initialised. GoogleTest
    // has set the current test by the time it constructs the fixture.
    static std::string Name() {
        return testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // The relative name has to lead to the same file as PathOf(name), because tests write through
    // one and read back through the other. Writing a name again replaces what an earlier Merge in
    // the same test left there.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return WriteTempFile("merge-" + Name() + "/" + name, bytes);
    }
    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return (folder_ / name).string();
    }
    // The names in the folder, to see that no temporary file is left.
    [[nodiscard]] std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives entries in no specified order, and the caller compares with a
        // sorted list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes the three maps, merges them into out.map and gives the run.
    ProgramRun Merge(const MapRecipe& base, const MapRecipe& ours, const MapRecipe& theirs,
                     const std::vector<std::string>& options = {}) {
        // The order matters: base, ours, theirs. The inputs are written while this list is built,
        // so they are on disk before the program starts.
        std::vector<std::string> arguments = {"--merge",
                                              Write("base.map", WriteMap(base)),
                                              Write("ours.map", WriteMap(ours)),
                                              Write("theirs.map", WriteMap(theirs)),
                                              "-o",
                                              PathOf("out.map")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunDumpProgram(arguments);
    }

    // Needs a run that wrote out.map, with status 0 or 1; a refused merge leaves no such file.
    [[nodiscard]] MapRecipe Merged() const { return RecipeOf(ReadFileBytes(PathOf("out.map"))); }

  private:
    fs::path folder_;
};

// 2 x 2 sectors with 16 walls and 4 sprites, so the wall and sprite numbers used below exist.
MapRecipe Level() {
    return GridLevel({2, 2, 1, 1});
}

TEST_F(MergeProgram, CleanMergeWritesBothSidesEditsAndExitsZero) {
    const MapRecipe base = Level();
    MapRecipe ours = base;
    MapRecipe theirs = base;
    // The two edits touch different records, so neither side has to give way.
    Set(ours, kSprite, 1, "pal", 4);
    Set(theirs, kWall, 5, "picnum", 99);
    const ProgramRun run = Merge(base, ours, theirs);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const MapRecipe merged = Merged();
    EXPECT_EQ(Get(merged, kSprite, 1, "pal"), 4);
    EXPECT_EQ(Get(merged, kWall, 5, "picnum"), 99);
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"base.map", "ours.map", "out.map", "theirs.map"}));
    // The inputs must come out of the merge unchanged, since the output has a name of its own.
    EXPECT_EQ(ReadFileBytes(PathOf("ours.map")), WriteMap(ours));
    EXPECT_EQ(ReadFileBytes(PathOf("theirs.map")), WriteMap(theirs));
}

TEST_F(MergeProgram, ConflictKeepsOursPrintsALineAndExitsOne) {
    const MapRecipe base = Level();
    MapRecipe ours = base;
    MapRecipe theirs = base;
    // Both sides move the same field away from the base's 0, to 1 and to 2, so no value satisfies
    // both.
    Set(ours, kSprite, 2, "pal", 1);
    Set(theirs, kSprite, 2, "pal", 2);
    const ProgramRun text = Merge(base, ours, theirs);
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "sprite 2: pal: base 0, ours 1, theirs 2 (ours kept)\n");
    // Status 1 still comes with a written map, which holds ours at the disputed field.
    EXPECT_EQ(Get(Merged(), kSprite, 2, "pal"), 1);
    const ProgramRun json = Merge(base, ours, theirs, {"--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              "{\"type\":\"conflict\",\"kind\":\"sprite\",\"index\":2,\"field\":\"pal\","
              "\"base\":0,\"ours\":1,\"theirs\":2}\n");
}

// When one side is the base, the other side's file is the result byte for byte; git's driver
// writes over OURS, which only -o may name.
TEST_F(MergeProgram, AnUntouchedSideGivesTheOtherSidesFileByteForByte) {
    const MapRecipe base = Level();
    MapRecipe edited = base;
    // Erasing the first sprite shifts the others down by one, so the byte for byte result is
    // tested with renumbered records and not just a changed field.
    EraseRecord(edited, kSprite, 0);
    Set(edited, kWall, 2, "shade", 7);
    const std::vector<std::uint8_t> editedFile = WriteMap(edited);
    EXPECT_EQ(Merge(base, edited, base).status, 0);
    EXPECT_EQ(ReadFileBytes(PathOf("out.map")), editedFile);
    EXPECT_EQ(Merge(base, base, edited).status, 0);
    EXPECT_EQ(ReadFileBytes(PathOf("out.map")), editedFile);
    // Relies on the files the Merge just before left behind: ours.map holds the base and
    // theirs.map the edited map. The program therefore has to replace ours.map with other content
    // while also reading it as an input.
    const ProgramRun intoOurs = RunDumpProgram({"--merge", PathOf("base.map"), PathOf("ours.map"),
                                                PathOf("theirs.map"), "-o", PathOf("ours.map")});
    EXPECT_EQ(intoOurs.status, 0);
    EXPECT_EQ(ReadFileBytes(PathOf("ours.map")), editedFile);
}

// A map that is damaged, or no map, is refused: exit 2, the reason named, nothing written.
TEST_F(MergeProgram, RefusesDamagedMapsAndWritesNothing) {
    MapRecipe badCrc = Level();
    badCrc.corruptCrc = true;
    MapRecipe bytesLeft = Level();
    bytesLeft.remainder = {9, 9};
    const std::string good = Write("good.map", WriteMap(Level()));
    const struct {
        std::string file;
        std::string reason;
    } damaged[] = {
        {Write("crc.map", WriteMap(badCrc)), "cannot be merged: its CRC is bad"},
        {Write("left.map", WriteMap(bytesLeft)),
         "cannot be merged: 2 bytes stand between its records and its CRC"},
        {PathOf("missing.map"), "cannot be opened"},
    };
    for (const auto& [file, reason] : damaged) {
        SCOPED_TRACE(file);
        for (int place = 0; place < 3; ++place) {
            std::vector<std::string> arguments = {"--merge", good, good,
                                                  good,      "-o", PathOf("out.map")};
            // Index 0 is --merge, so places 0, 1 and 2 put the bad file in turn at base, ours and
            // theirs, with the good map in the other two.
            arguments.at(static_cast<std::size_t>(1 + place)) = file;
            const ProgramRun run = RunDumpProgram(arguments);
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
            // The same out.map is named in each round, so a file written by any refused run would
            // also show up in the rounds after it.
            EXPECT_FALSE(fs::exists(PathOf("out.map")));
        }
    }
}

// Each real revision pair merged with an untouched side gives the edited map's file.
TEST_F(MergeProgram, RealRevisionsMergedWithAnUntouchedSide) {
    const std::string folder = RevisionsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no revisions beside the project";
    }
    int pairs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-a.map")) {
            continue;
        }
        SCOPED_TRACE(name);
        const std::string base = entry.path().string();
        // Drops the six characters of "-a.map" and adds the partner's ending: "x-a.map" becomes
        // "x-b.map" in the same folder.
        const std::string edited =
            (entry.path().parent_path() / (name.substr(0, name.size() - 6) + "-b.map")).string();
        // The edited map stands first as ours, then as theirs; either way the other side equals
        // the base.
        for (const auto& [ours, theirs] : {std::pair{edited, base}, std::pair{base, edited}}) {
            const ProgramRun run =
                RunDumpProgram({"--merge", base, ours, theirs, "-o", PathOf("out.map")});
            EXPECT_EQ(run.status, 0) << run.err;
            // Comparing inside EXPECT_TRUE keeps the bytes of whole maps out of a failure message.
            EXPECT_TRUE(ReadFileBytes(PathOf("out.map")) == ReadFileBytes(edited));
        }
        ++pairs;
    }
    // Without this, a folder that holds no name ending in "-a.map" would pass with nothing
    // checked.
    EXPECT_GT(pairs, 0);
}

}  // namespace
}  // namespace testmap
