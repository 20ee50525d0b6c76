#pragma once

#ifndef _WIN32

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "map_writer.h"
#include "mapfile/utf8_path.h"
#include "program_runner.h"

// git itself in a scratch repository, for the tests of git's drivers. Linux only: the Windows
// build's tests run under Wine, where no git for Windows is installed.
namespace testmap {

// git's full path, or empty when it is not installed.
inline std::string FindGit() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / "git";
        std::error_code error;
        if (end > start && std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// A git repository of its own in this test's temporary folder, with the driver configured
// as the README says, and no user's or system's git configuration.
class ScratchRepository {
  public:
    ScratchRepository(std::string git, const std::string& name)
        : git_(std::move(git)),
          folder_(tessary::Utf8FromPath(tessary::PathFromUtf8(TempFolder()) / name)) {
        ::setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
        ::setenv("GIT_CONFIG_GLOBAL", "/dev/null", 1);
        ::unsetenv("GIT_EXTERNAL_DIFF");
        std::filesystem::create_directories(tessary::PathFromUtf8(folder_));
        Git({"init", "-q"});
        Git({"config", "user.name", "Tessary Tests"});
        Git({"config", "user.email", "tests@tessary.invalid"});
        Git({"config", "diff.bloodmap.command",
             "'" + std::string(TESSARY_DUMP_PROGRAM) + "' --git-diff"});
        Write(".gitattributes", "*.map diff=bloodmap\n");
    }

    ProgramRun Git(const std::vector<std::string>& arguments) const {
        ProgramRun run = GitMayFail(arguments);
        EXPECT_EQ(run.status, 0) << "git " << arguments.at(0) << ": " << run.err;
        return run;
    }
    ProgramRun GitMayFail(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"-C", folder_});
        return RunProgram(git_, arguments);
    }

    // The merge driver set up as the README shows it, beside the diff driver.
    void AddMergeDriver() const {
        Git({"config", "merge.bloodmap.name", "Blood maps merged by tessary-dump"});
        Git({"config", "merge.bloodmap.driver",
             "'" + std::string(TESSARY_DUMP_PROGRAM) + "' --merge %O %A %B -o %A"});
        Write(".gitattributes", "*.map diff=bloodmap merge=bloodmap\n");
    }

    [[nodiscard]] std::vector<std::uint8_t> Read(const std::string& name) const {
        return ReadFileBytes(tessary::Utf8FromPath(tessary::PathFromUtf8(folder_) / name));
    }

    void Write(const std::string& name, const std::string& text) const {
        WriteTempFileAt(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void WriteMapFile(const std::string& name, const MapRecipe& recipe) const {
        WriteTempFileAt(name, WriteMap(recipe));
    }

  private:
    void WriteTempFileAt(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string relative = tessary::Utf8FromPath(std::filesystem::relative(
            tessary::PathFromUtf8(folder_) / name, tessary::PathFromUtf8(TempFolder())));
        WriteTempFile(relative, bytes);
    }

    std::string git_;
    std::string folder_;
};

}  // namespace testmap

#endif
