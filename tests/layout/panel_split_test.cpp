/*
 * Checks how a client width is halved between two panels under a 352 minimum.
 */
#include <gtest/gtest.h>

#include "layout/panel_split.h"

namespace tessary {
namespace {

TEST(SplitPanels, HalvesTheClientWidthAndPanelTwoTakesTheOddPixel) {
    struct Case {
        int width;
        PanelSplit split;
    };
    // For 600 the middle value stays 600 / 2 = 300 while the outer two rise to 352.
    const Case cases[] = {
        {704, {352, 352, 352}},  {705, {352, 352, 353}}, {706, {353, 353, 353}},
        {1001, {500, 500, 501}}, {600, {352, 300, 352}},  // the minimum width wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SplitPanels(c.width, 352), c.split);
    }
}

}  // namespace
}  // namespace tessary
