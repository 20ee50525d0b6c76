/*
 * Tests the progress gauge: how its percentage is rounded, when it repaints, which colours reach
 * the screen, and how progress is clamped. The painting tests show a real gauge and wait until it
 * is exposed, because they count delivered paint events or read pixels back from the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "qt/widgets/gauge.h"

namespace tessary {
namespace {

TEST(GaugePercent, RoundsToNearestWithTiesToEven) {
    struct Case {
        int minimum, maximum, progress, percent;
    };
    // Ties go to the even neighbour: 5 of 200 is 2.5 and gives 2, while 7 of 200 is 3.5 and gives
    // 4.
    const Case cases[] = {
        {0, 100, 0, 0}, {0, 100, 37, 37}, {0, 200, 1, 0},     {0, 200, 3, 2},  // 0.5 -> 0, 1.5 -> 2
        {0, 200, 5, 2}, {0, 200, 7, 4},   {0, 999, 999, 100}, {0, 3, 1, 33},
        {0, 3, 2, 67},  {0, 0, 0, 0},  // an empty range prints 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " of " << c.minimum << ".." << c.maximum);
        EXPECT_EQ(GaugePercent(c.minimum, c.maximum, c.progress), c.percent);
    }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false passes the event on, so the gauge still paints while it is being
        // watched.
        return false;
    }
};

TEST(TGauge, RepaintsAtOnceOnlyWhenTheWholePercentageChanges) {
    TGauge gauge;
    gauge.resize(169, 16);
    gauge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gauge));
    // Paint events left from showing the window are delivered here, before the counter is
    // installed.
    QApplication::processEvents();
    gauge.setMaxValue(999);
    PaintCounter counter;
    gauge.installEventFilter(&counter);
    // No events are processed in this loop, so a merely queued update would not be counted. With
    // 999 steps the percentage first changes at position 5 (0.5005 rounds to 1) and last at 995,
    // which reaches 100.
    for (int position = 1; position <= 999; ++position) {
        gauge.setProgress(position);
    }
    EXPECT_EQ(counter.paints, 100) << "one repaint per whole percent, delivered synchronously";
    EXPECT_EQ(gauge.percentDone(), 100);
}

// The gauge as the screen shows it after a synchronous repaint.
QImage OnScreen(TGauge& gauge) {
    // Grabbing the screen reads what was already painted. Rendering the widget afresh would hide a
    // missing repaint.
    return gauge.screen()
        ->grabWindow(gauge.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(TGauge, IsFramedInTheTextColourAndFilledFromTheLeft) {
    TGauge gauge;
    gauge.resize(169, 16);
    gauge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gauge));
    QApplication::processEvents();
    const QRgb frame = gauge.palette().windowText().color().rgb();
    const QRgb empty = gauge.palette().button().color().rgb();
    const QRgb done = gauge.palette().highlight().color().rgb();
    for (const int percent : {0, 100}) {
        SCOPED_TRACE(percent);
        gauge.setProgress(percent);
        const QImage image = OnScreen(gauge);
        ASSERT_EQ(image.size(), QSize(169, 16));
        for (int x = 0; x < image.width(); ++x) {
            EXPECT_EQ(image.pixel(x, 0), frame) << x;
            EXPECT_EQ(image.pixel(x, image.height() - 1), frame) << x;
        }
        for (int y = 0; y < image.height(); ++y) {
            EXPECT_EQ(image.pixel(0, y), frame) << y;
            EXPECT_EQ(image.pixel(image.width() - 1, y), frame) << y;
        }
        // Left of the centred text, inside the frame.
        EXPECT_EQ(image.pixel(3, 8), percent == 0 ? empty : done);
    }
}

TEST(TGauge, ProgressIsClampedIntoItsRange) {
    TGauge gauge;
    gauge.setMaxValue(170);
    // Values beyond either end are pulled to that end instead of being ignored, so 500 gives 170
    // and -4 gives 0.
    gauge.setProgress(500);
    EXPECT_EQ(gauge.progress(), 170);
    gauge.setProgress(-4);
    EXPECT_EQ(gauge.progress(), 0);
    EXPECT_EQ(gauge.property("percentDone").toInt(), 0);
    EXPECT_EQ(gauge.property("maxValue").toInt(), 170);
}

}  // namespace
}  // namespace tessary
