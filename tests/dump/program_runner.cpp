#include "program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "map_writer.h"

extern char** environ;

namespace testmap {

namespace {

std::string FreshCapturePath(const std::string& stream) {
    static std::atomic<int> serial = 0;
    return (std::filesystem::path(TempFolder()) /
            ("run-" + std::to_string(serial++) + "." + stream))
        .string();
}

std::string ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ProgramRun::OutLines() const {
    return SplitLines(out);
}
std::vector<std::string> ProgramRun::ErrLines() const {
    return SplitLines(err);
}

ProgramRun RunDumpProgram(const std::vector<std::string>& arguments,
                          const std::string& outputPath) {
    const std::string outPath = outputPath.empty() ? FreshCapturePath("out") : outputPath;
    const std::string errPath = FreshCapturePath("err");

    std::vector<std::string> words = {TESSARY_DUMP_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error(std::string("cannot start ") + TESSARY_DUMP_PROGRAM);
    }
    int waitStatus = 0;
    if (::waitpid(pid, &waitStatus, 0) != pid) {
        throw std::runtime_error("waitpid failed");
    }
    ProgramRun run;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    if (outputPath.empty()) {
        run.out = ReadText(outPath);
        std::filesystem::remove(outPath);
    }
    run.err = ReadText(errPath);
    std::filesystem::remove(errPath);
    return run;
}

}  // namespace testmap
