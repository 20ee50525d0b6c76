#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "program_spawn.h"

namespace testmap {

namespace {

// Writes bytes to a pipe's writing end and closes it, so that the reader sees them end. A
// reader that stops early must not end the test with SIGPIPE.
void FeedAndClose(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    ::close(fd);
}

}  // namespace

int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath,
                 const std::vector<std::uint8_t>* input) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both ends close on exec, so no other child holds the pipe open; the dup onto standard
    // input is the child's own.
    int pipeEnds[2] = {-1, -1};
    if (input != nullptr) {
        std::signal(SIGPIPE, SIG_IGN);
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::thread feeder;
    if (input != nullptr) {
        ::close(pipeEnds[0]);
        if (spawned == 0) {
            feeder = std::thread(FeedAndClose, pipeEnds[1], std::cref(*input));
        } else {
            ::close(pipeEnds[1]);
        }
    }
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int waitStatus = 0;
    const pid_t waited = ::waitpid(pid, &waitStatus, 0);
    if (feeder.joinable()) {
        feeder.join();
    }
    if (waited != pid) {
        throw std::runtime_error("waitpid failed");
    }
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

}  // namespace testmap
