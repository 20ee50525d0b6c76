#pragma once

#include <QApplication>
#include <QtGlobal>

#include <vector>

#include "ratio_reporter.h"

namespace benchratio {

// The QApplication of a benchmark program that needs one, on the offscreen platform unless
// another is named, with Google Benchmark's flags taken from what Qt leaves of the command
// line.
class Application {
  public:
    Application(int argc, char** argv)
        : arguments_(WithDefaults(argc, argv)),
          count_(static_cast<int>(arguments_.size()) - 1),
          application_(count_, arguments_.data()),
          flagsTaken_(TakeBenchmarkFlags(count_, arguments_.data())) {}

    // False, after naming them, when arguments neither Qt nor Google Benchmark knows are left.
    [[nodiscard]] bool FlagsTaken() const { return flagsTaken_; }

  private:
    static bool OffscreenUnlessNamed() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return true;
    }

    // QApplication keeps both the count and the arguments for its whole life.
    std::vector<char*> arguments_;
    int count_;
    bool platformChosen_ = OffscreenUnlessNamed();  // before the application reads it
    QApplication application_;
    bool flagsTaken_;
};

}  // namespace benchratio
