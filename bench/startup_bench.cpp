#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ratio_reporter.h"

// The program's start-up against a bare Qt window's: each started as a user starts it, on the
// offscreen platform, up to its first painted window and the end of that event-loop turn, then
// ended. The two are started by turns, so that a load that comes and goes on a shared machine
// falls on both alike; the medians of the wall time and of the peak resident memory are
// reported, with their ratio and difference.
//
// Neither program is changed for this: both are the built executables, ended by the same small
// library preloaded into each (startup/first_turn_exit.cpp), which exits the event loop once the
// first window has painted. The program still takes no command line and reads no setting.
namespace {

struct Start {
    double seconds = 0;     // wall time from the spawn to the end
    double cpuSeconds = 0;  // user and system time of the program itself
    double peakMiB = 0;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// This process's environment (environ, from <unistd.h>) with the offscreen platform and the
// preloaded library.
std::vector<std::string> ChildEnvironment() {
    std::size_t count = 0;
    while (environ[count] != nullptr) {
        ++count;
    }
    std::vector<std::string> variables(environ, environ + count);
    std::erase_if(variables, [](const std::string& variable) {
        return variable.starts_with("QT_QPA_PLATFORM=") || variable.starts_with("LD_PRELOAD=");
    });
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables.emplace_back(std::string("LD_PRELOAD=") + TESSARY_FIRST_TURN_EXIT);
    return variables;
}

// Starts program, waits for it to end (at most 30 s) and measures it; empty when it could not
// be started, was killed, or exited with anything but 0.
std::optional<Start> StartAndEnd(const char* program) {
    static std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string path(program);
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = ::wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid) {
            break;
        }
        if (ended < 0 || std::chrono::steady_clock::now() - started > std::chrono::seconds(30)) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return Start{elapsed.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
                 static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Summary {
    double programMs = 0;
    double bareMs = 0;
    double programCpuMs = 0;
    double bareCpuMs = 0;
    double programMiB = 0;
    double bareMiB = 0;
};
std::optional<Summary> summary;

// One iteration starts both programs, the program first in even iterations and the bare window
// first in odd ones; the iteration's time is the program's.
void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    // Once each, unmeasured: the first start of a program also reads it from disk.
    if (!StartAndEnd(TESSARY_PROGRAM) || !StartAndEnd(TESSARY_BARE_WINDOW)) {
        state.SkipWithError("a program did not start and end by itself");
        return;
    }
    std::vector<double> programSeconds;
    std::vector<double> bareSeconds;
    std::vector<double> programCpuSeconds;
    std::vector<double> bareCpuSeconds;
    std::vector<double> programMiB;
    std::vector<double> bareMiB;
    bool programFirst = true;
    for (auto _ : state) {
        std::optional<Start> program;
        std::optional<Start> bare;
        if (programFirst) {
            program = StartAndEnd(TESSARY_PROGRAM);
            bare = StartAndEnd(TESSARY_BARE_WINDOW);
        } else {
            bare = StartAndEnd(TESSARY_BARE_WINDOW);
            program = StartAndEnd(TESSARY_PROGRAM);
        }
        programFirst = !programFirst;
        if (!program || !bare) {
            state.SkipWithError("a program did not start and end by itself");
            return;
        }
        state.SetIterationTime(program->seconds);
        programSeconds.push_back(program->seconds);
        bareSeconds.push_back(bare->seconds);
        programCpuSeconds.push_back(program->cpuSeconds);
        bareCpuSeconds.push_back(bare->cpuSeconds);
        programMiB.push_back(program->peakMiB);
        bareMiB.push_back(bare->peakMiB);
    }
    summary = Summary{
        Median(programSeconds) * 1e3, Median(bareSeconds) * 1e3, Median(programCpuSeconds) * 1e3,
        Median(bareCpuSeconds) * 1e3, Median(programMiB),        Median(bareMiB)};
    state.counters["tessary_ms"] = summary->programMs;
    state.counters["bare_ms"] = summary->bareMs;
    state.counters["time_ratio"] = summary->programMs / summary->bareMs;
    state.counters["cpu_ratio"] = summary->programCpuMs / summary->bareCpuMs;
    state.counters["tessary_MiB"] = summary->programMiB;
    state.counters["bare_MiB"] = summary->bareMiB;
    state.counters["extra_MiB"] = summary->programMiB - summary->bareMiB;
}
BENCHMARK(BM_StartUpAgainstBareWindow)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments = benchratio::WithDefaults(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    if (!benchratio::TakeBenchmarkFlags(count, arguments.data())) {
        return 1;
    }
    benchratio::RunAndReport({}, [](const benchratio::RatioReporter& reporter) {
        if (!summary) {
            return;
        }
        std::fprintf(
            reporter.LineStream(),
            "Start-up to the first event-loop turn, medians: tessary %.1f ms, bare window %.1f ms "
            "= %.2f x (goal: at most 1.3); peak memory %.1f MiB against %.1f MiB = %+.1f MiB "
            "(goal: at most +10)\n"
            "Their own CPU time (user and system), medians: tessary %.1f ms, bare window %.1f ms "
            "= %.2f x\n",
            summary->programMs, summary->bareMs, summary->programMs / summary->bareMs,
            summary->programMiB, summary->bareMiB, summary->programMiB - summary->bareMiB,
            summary->programCpuMs, summary->bareCpuMs, summary->programCpuMs / summary->bareCpuMs);
    });
    benchmark::Shutdown();
    return 0;
}
