#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map_editor.h"
#include "map_writer.h"
#include "room_maps.h"
#include "scratch_repository.h"

// tessary-dump --merge as git's merge driver, in a scratch repository: two branches' edits of
// one real map merged by git itself.
namespace testmap {
namespace {

#ifndef _WIN32

// A real map as a recipe, or none when the maps are not beside the project.
std::optional<MapRecipe> RealLevel() {
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    return RecipeOf(ReadFileBytes(
        tessary::Utf8FromPath(tessary::PathFromUtf8(folder) / "MODELLING-BASICS.map")));
}

// A repository whose main branch holds level.map, with branch "theirs" made from it and
// main checked out again.
struct TwoBranches {
    ScratchRepository repository;
    MapRecipe base;

    TwoBranches(const std::string& git, const std::string& name, MapRecipe level)
        : repository(git, name), base(std::move(level)) {
        repository.AddMergeDriver();
        repository.Git({"checkout", "-q", "-b", "main"});
        Commit(base, "base");
        repository.Git({"branch", "theirs"});
    }
    void Commit(const MapRecipe& map, const std::string& message) const {
        repository.WriteMapFile("level.map", map);
        repository.Git({"add", "."});
        repository.Git({"commit", "-q", "-m", message});
    }
    // Commits ours on main and theirs on its branch, then merges theirs into main.
    ProgramRun Merge(const MapRecipe& ours, const MapRecipe& theirs) const {
        Commit(ours, "ours");
        repository.Git({"checkout", "-q", "theirs"});
        Commit(theirs, "theirs");
        repository.Git({"checkout", "-q", "main"});
        return repository.GitMayFail({"merge", "--no-edit", "theirs"});
    }
    [[nodiscard]] MapRecipe Level() const { return RecipeOf(repository.Read("level.map")); }
};

// Skips a test without git or the real maps.
class GitMergeDriver : public testing::Test {
  protected:
    void SetUp() override {
        git_ = FindGit();
        level_ = RealLevel();
        if (git_.empty() || !level_.has_value()) {
            GTEST_SKIP() << "git or the real maps are missing";
        }
    }
    std::string git_;
    std::optional<MapRecipe> level_;
};

TEST_F(GitMergeDriver, MergesEditsOfTwoRoomsOfARealMap) {
    const std::optional<MapRecipe>& level = level_;
    const TwoBranches branches(git_, "git-merge-rooms", *level);
    const int lastSector = static_cast<int>(level->records[kSector].size()) - 1;
    ASSERT_GT(lastSector, 0);
    MapRecipe ours = *level;
    MapRecipe theirs = *level;
    Set(ours, kSector, 0, "floorpicnum", 1234);
    Set(theirs, kSector, lastSector, "ceilingshade", 17);
    const ProgramRun merge = branches.Merge(ours, theirs);
    EXPECT_EQ(merge.status, 0) << merge.out << merge.err;
    const MapRecipe merged = branches.Level();
    EXPECT_EQ(Get(merged, kSector, 0, "floorpicnum"), 1234);
    EXPECT_EQ(Get(merged, kSector, lastSector, "ceilingshade"), 17);
}

TEST_F(GitMergeDriver, OneFieldEditedTwoWaysIsGitsConflictWithOursKept) {
    const std::optional<MapRecipe>& level = level_;
    const TwoBranches branches(git_, "git-merge-conflict", *level);
    MapRecipe ours = *level;
    MapRecipe theirs = *level;
    const std::int64_t was = Get(*level, kSector, 0, "floorpicnum");
    Set(ours, kSector, 0, "floorpicnum", was + 1);
    Set(theirs, kSector, 0, "floorpicnum", was + 2);
    const ProgramRun merge = branches.Merge(ours, theirs);
    EXPECT_NE(merge.status, 0);
    EXPECT_NE(merge.out.find("CONFLICT (content): Merge conflict in level.map"), std::string::npos)
        << merge.out;
    EXPECT_NE(merge.out.find("sector 0: floorpicnum: base " + std::to_string(was) + ", ours " +
                             std::to_string(was + 1) + ", theirs " + std::to_string(was + 2) +
                             " (ours kept)"),
              std::string::npos)
        << merge.out;
    // The map left in the working tree loads whole, with ours' value.
    const DecodedMap left = DecodeBytes(branches.repository.Read("level.map"));
    EXPECT_TRUE(left.map->CrcOk());
    EXPECT_FALSE(left.map->Truncated);
    EXPECT_EQ(Get(branches.Level(), kSector, 0, "floorpicnum"), was + 1);
}

#endif

}  // namespace
}  // namespace testmap
