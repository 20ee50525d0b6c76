#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the benchmarks that compare with a baseline from the same run share.
namespace benchratio {

// Prints the console table and keeps each benchmark's real and CPU time per iteration, for
// the ratios. The machine may be shared, so CPU time is printed beside the real time.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double real = 0;  // seconds per iteration
        double cpu = 0;
    };

    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // Keeps the median of the repetitions where the library computed it (as with
    // --benchmark_report_aggregates_only, which passes on no single run), else each run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            // Named as in the table, without the repetitions: "BM_Match/10".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = times;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                runs_[name].push_back(times);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "name: 4.100 ms = 2.30 x baseline (1.783 ms); CPU 3.900 ms = 2.20 x (1.773 ms) (goal: at
    // most 3)", from the medians of the repetitions.
    void PrintRatio(const std::string& name, const std::string& baseline, double goal) const {
        const auto measured = Median(name);
        const auto base = Median(baseline);
        if (!measured.has_value() || !base.has_value() || base->real <= 0.0 || base->cpu <= 0.0) {
            return;
        }
        std::printf("%s: %.3f ms = %.2f x %s (%.3f ms); CPU %.3f ms = %.2f x (%.3f ms)",
                    name.c_str(), measured->real * 1e3, measured->real / base->real,
                    baseline.c_str(), base->real * 1e3, measured->cpu * 1e3,
                    measured->cpu / base->cpu, base->cpu * 1e3);
        if (goal > 0.0) {
            std::printf(" (goal: at most %g)", goal);
        }
        std::printf("\n");
    }

    // The median of the repetitions, or of the single runs when there were none.
    [[nodiscard]] std::optional<Times> Median(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) {
            return median->second;
        }
        const auto found = runs_.find(name);
        if (found == runs_.end() || found->second.empty()) {
            return std::nullopt;
        }
        const auto middle = [](std::vector<double> values) {
            std::ranges::nth_element(
                values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
            return values[values.size() / 2];
        };
        std::vector<double> real;
        std::vector<double> cpu;
        for (const Times& times : found->second) {
            real.push_back(times.real);
            cpu.push_back(times.cpu);
        }
        return Times{middle(real), middle(cpu)};
    }

  private:
    std::map<std::string, Times> medians_;
    std::map<std::string, std::vector<Times>> runs_;
};

// The command line with random interleaving turned on unless it says otherwise: the
// repetitions of a benchmark and of its baseline then take turns, so that a load that comes
// and goes on a shared machine falls on both alike.
inline std::vector<char*> Interleaved(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool given = std::ranges::any_of(arguments, [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
    });
    if (!given) {
        arguments.insert(arguments.begin() + 1, interleave);
    }
    arguments.push_back(nullptr);
    return arguments;
}

// A benchmark to state against its baseline, and the most it may be (0 for no goal).
struct Ratio {
    std::string name;
    std::string baseline;
    double goal = 0.0;
};

// The main of a program of plain benchmarks: runs them interleaved and prints each ratio.
inline int RunAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    std::vector<char*> arguments = Interleaved(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    for (const Ratio& ratio : ratios) {
        reporter.PrintRatio(ratio.name, ratio.baseline, ratio.goal);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
