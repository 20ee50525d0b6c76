#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "controller/map_transform.h"
#include "grid_level.h"
#include "mapfile/map_decoder.h"
#include "qt/views/scene_painter.h"
#include "ratio_reporter.h"
#include "scene/map_scene.h"
#include "scene/record_pick.h"

// The map window's paint of the largest level the store holds (1024 sectors of 8 walls, 8192
// walls, 4096 sprites) fitted into a 1024 x 768 view, against one plain QPainter pass drawing
// the same lines and circles; and the pick under the pointer against that plain pass.
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMarkRadius = 4.0;

struct Level {
    tessary::scene::Scene scene;
    tessary::MapTransform transform;

    Level() {
        const std::vector<std::uint8_t> bytes =
            testmap::WriteMap(testmap::GridLevel(testmap::LargestGridLevel()));
        auto store = std::make_unique<tessary::Map>();
        tessary::MapObserver quiet;
        tessary::DecodeMap(bytes, *store, quiet);
        const tessary::Map& decoded = *store;
        scene = tessary::scene::BuildMapScene(decoded);
        transform.Fit(scene.bounds, kWidth, kHeight);
        // A wall selected, as while the window follows a panel.
        scene.selected = tessary::scene::RecordRef{tessary::Wall, 4000};
    }
};

const Level& TheLevel() {
    static const Level level;
    return level;
}

QPointF ToView(const tessary::MapTransform& transform, tessary::scene::Point point) {
    const tessary::ViewPoint at =
        transform.ToView({static_cast<double>(point.x), static_cast<double>(point.y)});
    return {at.x, at.y};
}

QImage Canvas() {
    return {kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
}

// The baseline: every wall a line and every sprite a circle with its facing, in one pen.
void BM_PlainPass(benchmark::State& state) {
    const Level& level = TheLevel();
    QImage image = Canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::black);
        painter.setPen(Qt::white);
        for (const tessary::scene::Segment& segment : level.scene.walls) {
            painter.drawLine(ToView(level.transform, segment.from),
                             ToView(level.transform, segment.to));
        }
        for (const tessary::scene::SpriteMark& mark : level.scene.sprites) {
            const QPointF centre = ToView(level.transform, mark.centre);
            painter.drawEllipse(centre, kMarkRadius, kMarkRadius);
            const tessary::scene::Direction facing = tessary::scene::FacingOf(mark.angle);
            painter.drawLine(centre, centre + QPointF(facing.x, facing.y) * 2.0 * kMarkRadius);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(level.scene.walls.size()) + " walls, " +
                   std::to_string(level.scene.sprites.size()) + " sprites");
}
BENCHMARK(BM_PlainPass);

// The map view's paint: sectors filled, each role in its colours, the selection on top.
void BM_PaintScene(benchmark::State& state) {
    const Level& level = TheLevel();
    QImage image = Canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        tessary::PaintScene(painter, level.scene, level.transform);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintScene);

// The record under the pointer, as a click or the status line picks it, at places spread over
// the view: on walls, on sprites, inside sectors.
void BM_Pick(benchmark::State& state) {
    const Level& level = TheLevel();
    std::vector<tessary::scene::Place> places;
    for (int step = 0; step < 64; ++step) {
        places.push_back(
            level.transform.ToMap({(step * 97) % kWidth * 1.0, (step * 61) % kHeight * 1.0}));
    }
    const double radius = 5.0 / level.transform.Scale();
    std::size_t at = 0;
    int found = 0;
    for (auto _ : state) {
        const auto record = tessary::scene::NearestRecord(level.scene, places[at], radius);
        found += record.has_value() ? 1 : 0;
        at = (at + 1) % places.size();
        benchmark::DoNotOptimize(record);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Pick);

}  // namespace

int main(int argc, char** argv) {
    const benchratio::Application application(argc, argv);
    if (!application.FlagsTaken()) {
        return 1;
    }
    benchratio::RunAndReport({
        {"BM_PaintScene", "BM_PlainPass", 2.0},
        {"BM_Pick", "BM_PlainPass", 0.05},
    });
    benchmark::Shutdown();
    return 0;
}
