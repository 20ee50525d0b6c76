#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextEdit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "record_rtf.h"
#include "widgets/hex_box.h"

namespace {

constexpr int kCells = 44;  // a sprite record, the longest base record

std::vector<std::uint8_t> Record() {
    std::vector<std::uint8_t> record(kCells);
    for (int k = 0; k < kCells; ++k) {
        record[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 29 + 3);
    }
    return record;
}

// The other panel's record: every second byte differs, so half the cells are red.
std::vector<std::uint8_t> Other() {
    std::vector<std::uint8_t> other = Record();
    for (std::size_t k = 1; k < other.size(); k += 2) {
        other[k] ^= 0x5A;
    }
    return other;
}

// Both widgets are shown at one size, so that each pays for the same layout.
template <typename Widget>
void ShowLikeAHexBox(Widget& widget) {
    widget.resize(420, 90);
    widget.show();
}

// The baseline: the same characters, uncoloured, through QTextEdit's own plain text path.
void BM_QTextEditSetPlainText(benchmark::State& state) {
    const QString text = QString::fromStdString(testrtf::CellText(Record()));
    QTextEdit edit;
    ShowLikeAHexBox(edit);
    for (auto _ : state) {
        edit.setPlainText(text);
        benchmark::DoNotOptimize(edit.document()->characterCount());
    }
}
BENCHMARK(BM_QTextEditSetPlainText);

void BM_HexBoxLoadRichText(benchmark::State& state) {
    const std::vector<std::uint8_t> rtf = testrtf::RecordRtf(Record(), Other());
    tessary::HexBox box;
    ShowLikeAHexBox(box);
    for (auto _ : state) {
        box.loadRichText(rtf);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}
BENCHMARK(BM_HexBoxLoadRichText);

// Prints the benchmarks as usual, then how the hex box's load compares with the baseline.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                                run.GetAdjustedCPUTime()};
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto baseline = times_.find("BM_QTextEditSetPlainText");
        const auto measured = times_.find("BM_HexBoxLoadRichText");
        if (baseline == times_.end() || measured == times_.end() || baseline->second.real <= 0 ||
            baseline->second.cpu <= 0) {
            return;
        }
        std::printf(
            "HexBox::loadRichText / QTextEdit::setPlainText: %.2f (real time), %.2f (CPU)\n",
            measured->second.real / baseline->second.real,
            measured->second.cpu / baseline->second.cpu);
    }

  private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
