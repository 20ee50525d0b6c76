#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map_writer.h"

// The tests' temporary files live in one folder of the process, which goes when it ends.
namespace testmap {
namespace {

constexpr const char* kFolderLinePrefix = "temp folder: ";

TEST(TempFolder, HoldsTheFilesWrittenThere) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 255};
    const std::filesystem::path path = WriteTempFile("held.map", bytes);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(TempFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(TempFolder()));
    EXPECT_EQ(ReadFileBytes(path.string()), bytes);
    // Read by the next test, which runs this one in a process of its own.
    std::printf("%s%s\n", kFolderLinePrefix, TempFolder().c_str());
}

// Runs the test above alone in a new process of this program and checks that the folder it
// wrote into is gone once that process has exited.
TEST(TempFolder, IsGoneWhenTheProcessEnds) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string output = (std::filesystem::path(TempFolder()) / "child.out").string();
    std::string filter = "--gtest_filter=TempFolder.HoldsTheFilesWrittenThere";
    std::string path = program;
    char* argv[] = {path.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::vector<std::uint8_t> printed = ReadFileBytes(output);
    const std::string text(printed.begin(), printed.end());
    const std::size_t line = text.find(kFolderLinePrefix);
    ASSERT_NE(line, std::string::npos) << text;
    const std::size_t start = line + std::string(kFolderLinePrefix).size();
    const std::filesystem::path childFolder = text.substr(start, text.find('\n', start) - start);
    EXPECT_NE(childFolder, std::filesystem::path(TempFolder()));
    EXPECT_EQ(childFolder.parent_path(), std::filesystem::path(TempFolder()).parent_path());
    EXPECT_FALSE(std::filesystem::exists(childFolder)) << childFolder;
}

}  // namespace
}  // namespace testmap
