#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "ratio_reporter.h"

// What the window benchmarks share: the real main window, shown and active on the offscreen
// platform as the GUI tests have it, and a reporter that prints how one benchmark compares
// with its baseline from the same run.
namespace windowbench {

using benchratio::Interleaved;
using benchratio::RatioReporter;

// The window lives from main's start to its end, inside the QApplication's lifetime.
inline std::unique_ptr<tessary::MainWindow>& WindowSlot() {
    static std::unique_ptr<tessary::MainWindow> window;
    return window;
}

inline tessary::MainWindow& Window() {
    return *WindowSlot();
}

template <typename Control>
Control* Find(const QString& name) {
    return Window().findChild<Control*>(name);
}

// Makes the window the active one again, as the desktop keeps it while the user works in it:
// a baseline's own top-level widgets take the activation when they are shown. False when the
// window could not become active.
[[nodiscard]] inline bool Activate() {
    QApplication::setActiveWindow(&Window());
    return QTest::qWaitForWindowActive(&Window());
}

// Lets the event loop deliver what earlier work posted (paints above all), so that no
// benchmark inherits another's pending work.
inline void Settle() {
    QApplication::processEvents();
}

// Runs the benchmarks with the window up, then hands the reporter to summarise. Returns
// main's exit code.
template <typename Summary>
int RunWithWindow(int argc, char** argv, Summary summarise) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::vector<char*> arguments = Interleaved(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    QApplication application(count, arguments.data());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    WindowSlot() = std::make_unique<tessary::MainWindow>();
    Window().show();
    if (!Activate()) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    Settle();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    summarise(reporter);
    benchmark::Shutdown();
    WindowSlot().reset();
    return 0;
}

}  // namespace windowbench
