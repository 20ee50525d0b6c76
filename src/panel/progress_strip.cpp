/*
 * Puts the gauge and every bar of a strip back to zero.
 */
#include "panel/progress_strip.h"

#include "widgets/gauge.h"
#include "widgets/smooth_bar.h"

namespace tessary {

void ProgressStrip::reset() const {
    gauge->setProgress(0);
    for (SmoothBar* bar : bars) {
        bar->setValue(0);
    }
}

}  // namespace tessary
