#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QProgressBar>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "largest_map.h"
#include "mapfile/map_load.h"
#include "qt/widgets/gauge.h"
#include "window_bench.h"

// A LOAD of the largest map the store holds into the shown window, against the least any LOAD
// that shows its progress does in the same run: the same file read and decoded, and the gauge,
// the bars and the window repainted as many times as the load repaints them.
namespace {

using windowbench::Find;
using windowbench::Settle;
using windowbench::Window;

// The widgets a load repaints while it runs: the window (once the counts are known), the gauge
// of bytes and the three bars of records.
struct ProgressWidgets {
    QWidget* window = nullptr;
    QWidget* gauge = nullptr;
    std::array<QWidget*, 3> bars{};
};

ProgressWidgets FindProgressWidgets() {
    return {&Window(),
            Find<tessary::TGauge>(QStringLiteral("Gauge1_Total")),
            {Find<QProgressBar>(QStringLiteral("ProgressBar2")),
             Find<QProgressBar>(QStringLiteral("ProgressBar3")),
             Find<QProgressBar>(QStringLiteral("ProgressBar4"))}};
}

// How often each of those widgets was painted while the filter was installed.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(const ProgressWidgets& widgets) : widgets_(widgets) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The window is also painted beneath each bar a bar repaint paints; only the
            // repaints of all of it count as its own.
            if (watched == widgets_.window) {
                counts_.window +=
                    static_cast<QPaintEvent*>(event)->rect() == widgets_.window->rect() ? 1 : 0;
            } else if (watched == widgets_.gauge) {
                ++counts_.gauge;
            }
            for (std::size_t bar = 0; bar < widgets_.bars.size(); ++bar) {
                if (watched == widgets_.bars[bar]) {
                    ++counts_.bars[bar];
                }
            }
        }
        return false;
    }

    struct Counts {
        int window = 0;
        int gauge = 0;
        std::array<int, 3> bars{};
    };
    [[nodiscard]] const Counts& counts() const { return counts_; }

  private:
    ProgressWidgets widgets_;
    Counts counts_;
};

// The repaints panel 1's LOAD of the largest map makes before it returns, counted once: each
// repaint of the window also paints the gauge and the bars, so they are left out of theirs.
const PaintCounter::Counts& LoadRepaints() {
    static const PaintCounter::Counts repaints = [] {
        const std::string path = LargestMapPath();
        PaintCounter counter(FindProgressWidgets());
        QApplication::instance()->installEventFilter(&counter);
        Window().controller(1).LoadMap(path);
        QApplication::instance()->removeEventFilter(&counter);
        Settle();
        PaintCounter::Counts counts = counter.counts();
        counts.gauge -= counts.window;
        for (int& bar : counts.bars) {
            bar -= counts.window;
        }
        return counts;
    }();
    return repaints;
}

// The floor: the file read and decoded into a store that already exists, the window, the
// gauge and each bar repainted as often as a LOAD repaints them, and the event loop let run
// as after a LOAD.
void BM_LoadFileAndRepaints(benchmark::State& state) {
    if (!windowbench::Activate()) {
        state.SkipWithError("the window did not become active");
        return;
    }
    const PaintCounter::Counts& repaints = LoadRepaints();
    const ProgressWidgets widgets = FindProgressWidgets();
    const std::string& path = LargestMapPath();
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tessary::LoadMapFile(path, tessary::FileSharing::Exclusive, *store, quiet));
        for (int k = 0; k < repaints.window; ++k) {
            widgets.window->repaint();
        }
        for (int k = 0; k < repaints.gauge; ++k) {
            widgets.gauge->repaint();
        }
        for (std::size_t bar = 0; bar < widgets.bars.size(); ++bar) {
            for (int k = 0; k < repaints.bars[bar]; ++k) {
                widgets.bars[bar]->repaint();
            }
        }
        Settle();
    }
    // A label, not counters: the CSV reporter wants the same counters in every run.
    state.SetLabel("repaints: window " + std::to_string(repaints.window) + ", gauge " +
                   std::to_string(repaints.gauge) + ", bars " + std::to_string(repaints.bars[0]) +
                   " " + std::to_string(repaints.bars[1]) + " " + std::to_string(repaints.bars[2]));
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}
BENCHMARK(BM_LoadFileAndRepaints)->Unit(benchmark::kMillisecond);

// The bare decode of the same bytes, for scale.
void BM_BareDecode(benchmark::State& state) {
    DecodeLargestMapRepeatedly(state);
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond);

// Panel 1's LOAD as the window runs it once the open dialog has named the file: reading,
// decoding with the gauge, bars, log and header list following, the post-load pass, and
// the paints the load left for the event loop.
void BM_WindowLoad(benchmark::State& state) {
    if (!windowbench::Activate()) {
        state.SkipWithError("the window did not become active");
        return;
    }
    const std::string path = LargestMapPath();
    tessary::PanelController& panel = Window().controller(1);
    panel.LoadMap(path);
    Settle();
    if (Window().state().Store(1).Records(tessary::Sprite).Count != 4096) {
        state.SkipWithError("the largest map did not load into panel 1");
        return;
    }
    for (auto _ : state) {
        panel.LoadMap(path);
        Settle();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * LargestMapBytes().size()));
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return windowbench::RunWithWindow(argc, argv,
                                      {
                                          {"BM_WindowLoad", "BM_LoadFileAndRepaints", 2.0},
                                          {"BM_WindowLoad", "BM_BareDecode", 0.0},
                                      });
}
