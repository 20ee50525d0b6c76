#pragma once

#include <cmath>
#include <cstdint>

// The percentages the load's gauge and bars show, the same in every front-end.
namespace tessary {

// Whole percentage of progress within minimum..maximum, ties to even; 0 for an empty range.
[[nodiscard]] inline int GaugePercent(int minimum, int maximum, int progress) {
    const double range = static_cast<double>(maximum) - minimum;
    if (range <= 0) {
        return 0;
    }
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(
        std::nearbyint(100.0 * (static_cast<double>(progress) - minimum) / range));
}

// A kind's bar position after record index of count: the percentage done, ties to even.
[[nodiscard]] inline int RecordPercent(std::int32_t index, std::int32_t count) {
    return static_cast<int>(std::nearbyint((static_cast<double>(index) + 1) * 100.0 / count));
}

}  // namespace tessary
