#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTextEdit>

#include <array>
#include <string>
#include <vector>

#include "comparison_maps.h"
#include "qt/app/fields_window.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/open_dialog.h"
#include "qt/widgets/spin_edit.h"
#include "window_bench.h"

// One step of the index in panel 1 while both panels compare sprites: four hex boxes loaded
// through the RTF reader, the selection put back and decoded. Against the same four texts set
// as plain text into four plain text edits of the same size, in the same run; and the same step
// with the fields window open against the step without it.
namespace {

using windowbench::Find;
using windowbench::Settle;
using windowbench::Window;

using comparisonmaps::kSprites;
using comparisonmaps::WriteSpriteMap;

QString PanelName(const char* pattern, int panel) {
    return QString::fromLatin1(pattern).arg(panel);
}

std::array<tessary::HexBox*, 4> Boxes() {
    return {Find<tessary::HexBox>(QStringLiteral("RichEdit1_Base")),
            Find<tessary::HexBox>(QStringLiteral("RichEdit1_Extra")),
            Find<tessary::HexBox>(QStringLiteral("RichEdit2_Base")),
            Find<tessary::HexBox>(QStringLiteral("RichEdit2_Extra"))};
}

// Both panels loaded and on Sprite, as a user leaves them: each map through its panel's LOAD,
// each kind button clicked, four bytes selected in panel 1's base box. Runs once.
bool PrepareComparison() {
    static const bool prepared = [] {
        for (int panel = 1; panel <= 2; ++panel) {
            Window().controller(panel).LoadMap(WriteSpriteMap(panel == 1));
            Find<tessary::KindButton>(PanelName("RadioButton%1_Sprite", panel))->click();
        }
        auto* base = Find<tessary::HexBox>(QStringLiteral("RichEdit1_Base"));
        base->setFocus();
        base->setSelStart(12);
        base->setSelLength(11);
        Settle();
        if (!windowbench::Activate()) {
            return false;
        }
        auto& stores = Window().state();
        const bool loaded = stores.Store(1).Records(tessary::Sprite).Count == kSprites &&
                            stores.Store(2).Records(tessary::Sprite).Count == kSprites;
        const bool comparing = stores.Store(1).SelectedKind == tessary::Sprite &&
                               stores.Store(2).SelectedKind == tessary::Sprite;
        // Every box black and red by turns, cell by cell, as the maps were made to show.
        bool alternating = true;
        for (tessary::HexBox* box : Boxes()) {
            alternating = alternating && box->colourAt(0) == QColor(Qt::black) &&
                          box->colourAt(3) == QColor(Qt::red) &&
                          box->colourAt(6) == QColor(Qt::black);
        }
        return loaded && comparing && alternating && stores.Memory(1).SelLength == 11;
    }();
    return prepared;
}

// The index after index, wrapping round so that it always names a sprite of panel 1.
int NextIndex(int index) {
    return (index + 1) % kSprites;
}

// What the four boxes show after each step, in the order of Boxes(), taken from the window
// itself by stepping through every index once.
const std::vector<std::array<QString, 4>>& ShownTexts() {
    static const std::vector<std::array<QString, 4>> texts = [] {
        std::vector<std::array<QString, 4>> shown(kSprites);
        auto* spin = Find<tessary::SpinEdit>(QStringLiteral("SpinEdit1"));
        const auto boxes = Boxes();
        spin->setValue(kSprites - 1);  // so that the write of 0 below changes the text
        for (int index = 0; index < kSprites; ++index) {
            spin->setValue(index);
            for (std::size_t box = 0; box < boxes.size(); ++box) {
                shown[static_cast<std::size_t>(index)][box] = boxes[box]->text();
            }
            Settle();
        }
        return shown;
    }();
    return texts;
}

// The texts of each step, uncoloured, through QTextEdit's own plain text path, into four text
// edits of the boxes' sizes.
void PlainTextSteps(benchmark::State& state, bool inBoxFonts) {
    if (!PrepareComparison()) {
        state.SkipWithError("the comparison could not be set up");
        return;
    }
    const auto& texts = ShownTexts();
    std::array<QTextEdit, 4> edits;
    const auto boxes = Boxes();
    for (std::size_t k = 0; k < edits.size(); ++k) {
        if (inBoxFonts) {
            edits[k].setFont(boxes[k]->font());
        }
        edits[k].resize(boxes[k]->size());
        edits[k].show();
    }
    Settle();
    int index = 0;
    for (auto _ : state) {
        index = NextIndex(index);
        const auto& step = texts[static_cast<std::size_t>(index)];
        for (std::size_t k = 0; k < edits.size(); ++k) {
            edits[k].setPlainText(step[k]);
        }
        benchmark::DoNotOptimize(edits[3].document()->characterCount());
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}

// The baseline: plain text edits as Qt makes them, in the application's font.
void BM_PlainTextStep(benchmark::State& state) {
    PlainTextSteps(state, false);
}
BENCHMARK(BM_PlainTextStep);

// The same in the boxes' own font, whose glyphs are the ones the boxes draw: what is left is
// what the colours cost.
void BM_PlainTextStepInBoxFont(benchmark::State& state) {
    PlainTextSteps(state, true);
}
BENCHMARK(BM_PlainTextStepInBoxFont);

// Steps panel 1 through its sprites by program writes of SpinEdit1, one step per iteration;
// each step is the index change, the four hex boxes, the selection put back and decoded, and
// whatever follows the panel.
void IndexSteps(benchmark::State& state) {
    if (!windowbench::Activate()) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto* spin = Find<tessary::SpinEdit>(QStringLiteral("SpinEdit1"));
    spin->setValue(0);
    Settle();
    int index = 0;
    for (auto _ : state) {
        index = NextIndex(index);
        spin->setValue(index);
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
    if (Window().state().Store(1).Table(tessary::Sprite).CurrentIndex != index) {
        state.SkipWithError("the index did not follow the spin edit");
    }
}

// One step with nothing but the main window open.
void BM_IndexStep(benchmark::State& state) {
    if (!PrepareComparison()) {
        state.SkipWithError("the comparison could not be set up");
        return;
    }
    IndexSteps(state);
}
BENCHMARK(BM_IndexStep);

// The same step with the fields window open over panel 1, which shows every sprite field of
// both panels, named, again at each step.
void BM_IndexStepWithFieldsOpen(benchmark::State& state) {
    if (!PrepareComparison()) {
        state.SkipWithError("the comparison could not be set up");
        return;
    }
    tessary::FieldsWindow* fields = Window().openFields(1);
    if (fields == nullptr) {
        state.SkipWithError("the fields window did not open");
        return;
    }
    Settle();
    IndexSteps(state);
    if (fields->table()->model()->rowCount() == 0 ||
        !fields->windowTitle().endsWith(
            QStringLiteral(" sprite %1")
                .arg(Window().state().Store(1).Table(tessary::Sprite).CurrentIndex))) {
        state.SkipWithError("the fields window did not follow the panel");
    }
    fields->close();
    Settle();
}
BENCHMARK(BM_IndexStepWithFieldsOpen);

}  // namespace

int main(int argc, char** argv) {
    return windowbench::RunWithWindow(argc, argv,
                                      {
                                          {"BM_IndexStep", "BM_PlainTextStep", 1.5},
                                          {"BM_IndexStep", "BM_PlainTextStepInBoxFont", 0.0},
                                          {"BM_IndexStepWithFieldsOpen", "BM_IndexStep", 1.3},
                                      });
}
