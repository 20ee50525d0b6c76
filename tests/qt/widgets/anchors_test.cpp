/*
 * Checks the geometry a widget gets when its parent grows from the designed size, for six sets of
 * anchored edges.
 */
#include <gtest/gtest.h>

#include "qt/widgets/anchors.h"

namespace tessary {
namespace {

TEST(AnchoredGeometry, FollowsTheAnchoredEdges) {
    const QSize designed(352, 407);
    const QSize grown(362, 437);  // 10 wider, 30 taller
    struct Case {
        const char* what;
        Anchors anchors;
        QRect place;
    };
    // Left and top are anchored by default. Opposite edges both anchored stretch the widget (65 +
    // 10 = 75 wide), while the far edge alone moves it (8 + 30 = 38 down).
    const Case cases[] = {
        {"left top", {}, {80, 8, 65, 73}},
        {"left top right", {.right = true}, {80, 8, 75, 73}},
        {"all sides", {.right = true, .bottom = true}, {80, 8, 75, 103}},
        {"left right bottom", {.top = false, .right = true, .bottom = true}, {80, 38, 75, 73}},
        {"left bottom", {.top = false, .bottom = true}, {80, 38, 65, 73}},
        {"top right", {.left = false, .right = true}, {90, 8, 65, 73}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnchoredGeometry({80, 8, 65, 73}, designed, grown, c.anchors), c.place);
    }
}

}  // namespace
}  // namespace tessary
