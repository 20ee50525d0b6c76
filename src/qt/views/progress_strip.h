#pragma once

#include <array>

#include "map/object_kind.h"

class QWidget;

namespace tessary {

class LogBox;
class SmoothBar;
class TGauge;

// The window's top strip, shared by both panels' loads: the gauge of bytes read, a bar per kind
// of records read, and the log.
struct ProgressStrip {
    QWidget* window = nullptr;
    TGauge* gauge = nullptr;
    std::array<SmoothBar*, kKindCount> bars{};  // in kind order
    LogBox* log = nullptr;
};

}  // namespace tessary
