#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ratio_reporter.h"

// The Win32 window under Wine: its start-up against a bare window with the same native
// controls, an index step against a plain-text update of the same four RichEdit boxes, and the
// same step with the fields window open against the step with it closed.
// The work is timed inside one Windows process (bench/win32/bench_host.cpp, built by the
// windows preset), which this program runs under Wine and asks for each benchmark's iterations;
// their times become the iterations' manual times. So Google Benchmark's flags work as in every
// other benchmark program, and Wine's own start and the pipe between the two stay out of the
// figures.
//
// The host is looked for in the windows preset's build folder, or where
// TESSARY_WIN32_BENCH_HOST names it; Wine where TESSARY_WINE names it, or as the build found it.
namespace {

std::string Setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The host program under Wine, with a pipe each way.
class WineHost {
  public:
    WineHost() {
        const std::string host = Setting("TESSARY_WIN32_BENCH_HOST",
                                         TESSARY_WINDOWS_BUILD "/bin/tessary_win32_bench_host.exe");
        const std::string wine = Setting("TESSARY_WINE", TESSARY_WINE);
        if (!std::filesystem::exists(host)) {
            problem_ = "no " + host + ": build the windows preset first";
            return;
        }
        int toHost[2];
        int fromHost[2];
        if (pipe(toHost) != 0 || pipe(fromHost) != 0) {
            problem_ = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toHost[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromHost[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int end : {toHost[0], toHost[1], fromHost[0], fromHost[1]}) {
            posix_spawn_file_actions_addclose(&actions, end);
        }
        std::vector<std::string> environment = HostEnvironment();
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = wine;
        std::string hostPath = host;
        char* argv[] = {program.data(), hostPath.data(), nullptr};
        const int spawned =
            posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toHost[0]);
        close(fromHost[1]);
        if (spawned != 0) {
            close(toHost[1]);
            close(fromHost[0]);
            problem_ = "cannot start " + wine;
            pid_ = 0;
            return;
        }
        requests_ = fdopen(toHost[1], "w");
        answers_ = fdopen(fromHost[0], "r");
    }
    WineHost(const WineHost&) = delete;
    WineHost& operator=(const WineHost&) = delete;
    ~WineHost() {
        if (requests_ != nullptr) {
            std::fclose(requests_);  // the host ends at the end of its input
        }
        if (answers_ != nullptr) {
            std::fclose(answers_);
        }
        if (pid_ != 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    [[nodiscard]] const std::string& Problem() const { return problem_; }

    // count iterations of operation, timed in the host; empty with Problem() set on failure.
    std::vector<double> Run(const std::string& operation, benchmark::IterationCount count) {
        std::vector<double> seconds;
        if (!problem_.empty()) {
            return seconds;
        }
        std::fprintf(requests_, "%s %lld\n", operation.c_str(), static_cast<long long>(count));
        std::fflush(requests_);
        std::string line;
        for (int c = std::fgetc(answers_); c != EOF && c != '\n'; c = std::fgetc(answers_)) {
            if (c != '\r') {
                line += static_cast<char>(c);
            }
        }
        if (line.starts_with("error") || line.empty()) {
            problem_ = line.empty() ? "the host ended" : line;
            return {};
        }
        std::istringstream values(line);
        for (double value = 0; values >> value;) {
            seconds.push_back(value);
        }
        if (static_cast<benchmark::IterationCount>(seconds.size()) != count) {
            problem_ = "the host answered " + std::to_string(seconds.size()) + " times for " +
                       std::to_string(count);
            return {};
        }
        return seconds;
    }

  private:
    // Headless, quiet, in the prefix the windows preset's tests made.
    static std::vector<std::string> HostEnvironment() {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string_view text(*variable);
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
                !text.starts_with("WINEPREFIX=") && !text.starts_with("WINEDEBUG=")) {
                variables.emplace_back(text);
            }
        }
        variables.emplace_back(std::string("WINEPREFIX=") +
                               Setting("WINEPREFIX", TESSARY_WINDOWS_BUILD "/wine-prefix"));
        variables.emplace_back("WINEDEBUG=-all");
        variables.emplace_back("WINEDLLOVERRIDES=mscoree,mshtml=");
        return variables;
    }

    std::string problem_;
    pid_t pid_ = 0;
    FILE* requests_ = nullptr;
    FILE* answers_ = nullptr;
};

WineHost& Host() {
    static WineHost host;
    return host;
}

void TimedInHost(benchmark::State& state, const std::string& operation) {
    const std::vector<double> seconds = Host().Run(operation, state.max_iterations);
    if (seconds.empty()) {
        state.SkipWithError(Host().Problem().c_str());
        return;
    }
    std::size_t iteration = 0;
    for (auto _ : state) {
        state.SetIterationTime(seconds[iteration++]);
    }
}

// The window as tessary.exe starts it: created, shown and painted, with both panels' stores.
void BM_WindowStart(benchmark::State& state) {
    TimedInHost(state, "start");
}
BENCHMARK(BM_WindowStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareWindowStart(benchmark::State& state) {
    TimedInHost(state, "bare-start");
}
BENCHMARK(BM_BareWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IndexStep(benchmark::State& state) {
    TimedInHost(state, "step");
}
BENCHMARK(BM_IndexStep)->UseManualTime();

void BM_PlainTextStep(benchmark::State& state) {
    TimedInHost(state, "plain-step");
}
BENCHMARK(BM_PlainTextStep)->UseManualTime();

// The fields window follows panel 1 to each record it steps to.
void BM_IndexStepFieldsOpen(benchmark::State& state) {
    TimedInHost(state, "fields-step");
}
BENCHMARK(BM_IndexStepFieldsOpen)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunAndPrintRatios(argc, argv,
                                         {{"BM_WindowStart", "BM_BareWindowStart", 1.3, false},
                                          {"BM_IndexStep", "BM_PlainTextStep", 1.5, false},
                                          {"BM_IndexStepFieldsOpen", "BM_IndexStep", 1.3, false}});
}
