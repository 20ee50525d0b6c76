#include <benchmark/benchmark.h>

#include <QTextEdit>
#include <vector>

#include "bench_application.h"
#include "qt/widgets/hex_box.h"
#include "record_rtf.h"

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

}  // namespace

int main(int argc, char** argv) {
    const benchratio::Application application(argc, argv);
    if (!application.FlagsTaken()) {
        return 1;
    }
    benchratio::RunAndReport({{"BM_HexBoxLoadRichText", "BM_QTextEditSetPlainText", 0.0}});
    benchmark::Shutdown();
    return 0;
}
