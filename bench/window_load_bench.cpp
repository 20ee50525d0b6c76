#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "largest_map.h"
#include "mapfile/map_decoder.h"
#include "window_bench.h"

// A LOAD of the largest map the store holds into the shown window, against the bare decode of
// the same bytes in the same run: the gauge, the bars, the log and the header list must not
// cost much more than the decoding they show.
namespace {

using windowbench::Settle;
using windowbench::Window;

// The baseline: decoding the bytes into a store that already exists.
void BM_BareDecode(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_BareDecode);

// Panel 1's LOAD as the window runs it once the open dialog has named the file: reading,
// decoding with the gauge, bars, log and header list following, the post-load pass, and
// the paints the load left for the event loop.
void BM_WindowLoad(benchmark::State& state) {
    if (!windowbench::Activate()) {
        state.SkipWithError("the window did not become active");
        return;
    }
    const QString path = QString::fromStdString(LargestMapPath());
    tessary::PanelController& panel = Window().controller(1);
    panel.loadMap(path);
    Settle();
    if (Window().state().Store(1).Table(tessary::Sprite).Count != 4096) {
        state.SkipWithError("the largest map did not load into panel 1");
        return;
    }
    for (auto _ : state) {
        panel.loadMap(path);
        Settle();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return windowbench::RunWithWindow(argc, argv, [](const windowbench::RatioReporter& reporter) {
        reporter.PrintRatio("BM_WindowLoad", "BM_BareDecode", 3.0);
    });
}
