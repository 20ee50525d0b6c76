#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Prints the console table and keeps each benchmark's time per iteration, so that a program
// can state its results as ratios against a baseline measured in the same run. A benchmark is
// named as in the table without its repetitions: "BM_Match/10".
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty()) {
                    name += "/" + run.run_name.args;
                }
                seconds_[name].push_back(run.real_accumulated_time /
                                         static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "name: 4.1 ms = 2.3 x BM_BareDecode (goal: at most 5)", from the median of repetitions.
    void PrintRatio(const std::string& name, const std::string& baseline, double goal) const {
        const auto measured = Median(name);
        const auto base = Median(baseline);
        if (!measured.has_value() || !base.has_value() || *base <= 0.0) {
            return;
        }
        std::printf("%s: %.3f ms = %.2f x %s (%.3f ms)", name.c_str(), *measured * 1e3,
                    *measured / *base, baseline.c_str(), *base * 1e3);
        if (goal > 0.0) {
            std::printf(" (goal: at most %.0f)", goal);
        }
        std::printf("\n");
    }

  private:
    [[nodiscard]] std::optional<double> Median(const std::string& name) const {
        const auto found = seconds_.find(name);
        if (found == seconds_.end() || found->second.empty()) {
            return std::nullopt;
        }
        std::vector<double> times = found->second;
        std::ranges::nth_element(times,
                                 times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2));
        return times[times.size() / 2];
    }

    std::map<std::string, std::vector<double>> seconds_;
};
