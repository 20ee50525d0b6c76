#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "qt/app/main_window.h"
#include "ratio_reporter.h"

// What the window benchmarks share: the real main window, shown and active on the offscreen
// platform as the GUI tests have it, and a main that prints how each benchmark compares with
// its baseline from the same run.
namespace windowbench {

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

// Runs the benchmarks with the window up, then prints each ratio. Returns main's exit code.
inline int RunWithWindow(int argc, char** argv, std::initializer_list<benchratio::Ratio> ratios) {
    const benchratio::Application application(argc, argv);
    if (!application.FlagsTaken()) {
        return 1;
    }
    WindowSlot() = std::make_unique<tessary::MainWindow>();
    Window().show();
    if (!Activate()) {
        std::fprintf(stderr, "the window did not become active\n");
        WindowSlot().reset();
        return 1;
    }
    Settle();

    benchratio::RunAndReport(ratios);
    benchmark::Shutdown();
    WindowSlot().reset();
    return 0;
}

}  // namespace windowbench
