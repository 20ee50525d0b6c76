#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the benchmarks that compare with a baseline from the same run share.
namespace benchratio {

// A benchmark to state against its baseline, and the most it may be (0 for no goal).
struct Ratio {
    std::string name;
    std::string baseline;
    double goal = 0.0;
    // False where the work runs in another process and only its real time reaches the run.
    bool cpuMeasured = true;
};

// Passes every report on to the reporter the command line chose (--benchmark_format: console,
// json or csv) and keeps each benchmark's real and CPU time per iteration, for the ratios.
// The machine may be shared, so the CPU time is stated beside the real time.
class RatioReporter : public benchmark::BenchmarkReporter {
  public:
    struct Times {
        double real = 0;  // seconds per iteration
        double cpu = 0;
    };

    explicit RatioReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_.ReportContext(context); }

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
        display_.ReportRuns(runs);
    }

    void Finalize() override { display_.Finalize(); }

    // Where the lines about the ratios go: below the console's table on standard output, and
    // to standard error beside JSON or CSV, so that what standard output holds still parses.
    [[nodiscard]] std::FILE* LineStream() const {
        return dynamic_cast<const benchmark::ConsoleReporter*>(&display_) != nullptr ? stdout
                                                                                     : stderr;
    }

    // "name: 4.100 ms = 2.30 x baseline (1.783 ms); CPU 3.900 ms = 2.20 x (1.773 ms) (goal: at
    // most 3, met)", from the medians of the repetitions. Nothing when either did not run.
    void PrintRatio(const Ratio& ratio) const {
        const auto measured = Median(ratio.name);
        const auto base = Median(ratio.baseline);
        if (!measured.has_value() || !base.has_value() || base->real <= 0.0 ||
            (ratio.cpuMeasured && base->cpu <= 0.0)) {
            return;
        }
        std::FILE* out = LineStream();
        const double real = measured->real / base->real;
        std::fprintf(out, "%s: %.3f ms = %.2f x %s (%.3f ms)", ratio.name.c_str(),
                     measured->real * 1e3, real, ratio.baseline.c_str(), base->real * 1e3);
        if (ratio.cpuMeasured) {
            std::fprintf(out, "; CPU %.3f ms = %.2f x (%.3f ms)", measured->cpu * 1e3,
                         measured->cpu / base->cpu, base->cpu * 1e3);
        }
        if (ratio.goal > 0.0) {
            std::fprintf(out, " (goal: at most %g, %s)", ratio.goal,
                         real <= ratio.goal ? "met" : "NOT MET");
        }
        std::fprintf(out, "\n");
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
    benchmark::BenchmarkReporter& display_;
    std::map<std::string, Times> medians_;
    std::map<std::string, std::vector<Times>> runs_;
};

// The command line with two defaults of these programs added unless it sets them itself:
// random interleaving, so that the repetitions of a benchmark and of its baseline take turns
// and a load that comes and goes on a shared machine falls on both alike; and counters in
// columns of the console's table.
inline std::vector<char*> WithDefaults(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char tabular[] = "--benchmark_counters_tabular=true";
    std::vector<char*> arguments(argv, argv + argc);
    for (char* flag : {interleave, tabular}) {
        const std::string_view name =
            std::string_view(flag).substr(0, std::string_view(flag).find('='));
        const bool given = std::ranges::any_of(arguments, [name](const char* argument) {
            return std::string_view(argument).starts_with(name);
        });
        if (!given) {
            arguments.insert(arguments.begin() + 1, flag);
        }
    }
    arguments.push_back(nullptr);
    return arguments;
}

// Takes Google Benchmark's own flags out of the command line; false, after naming them, when
// arguments it does not know are left.
[[nodiscard]] inline bool TakeBenchmarkFlags(int& count, char** arguments) {
    benchmark::Initialize(&count, arguments);
    return !benchmark::ReportUnrecognizedArguments(count, arguments);
}

// Runs the benchmarks the flags select through the reporter they chose, then prints each
// ratio and whatever more `after` prints, on the reporter's line stream.
inline void RunAndReport(std::initializer_list<Ratio> ratios,
                         const std::function<void(const RatioReporter&)>& after = {}) {
    // The library keeps the display reporter for the whole process.
    RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    for (const Ratio& ratio : ratios) {
        reporter.PrintRatio(ratio);
    }
    if (after) {
        after(reporter);
    }
    std::fflush(reporter.LineStream());
}

// The main of a program of plain benchmarks, with what `after` prints after the ratios. Returns
// main's exit code.
inline int RunAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios,
                             const std::function<void(const RatioReporter&)>& after = {}) {
    std::vector<char*> arguments = WithDefaults(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    if (!TakeBenchmarkFlags(count, arguments.data())) {
        return 1;
    }
    RunAndReport(ratios, after);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
