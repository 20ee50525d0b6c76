#include <QHelpEvent>
#include <QToolTip>

#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class CellToolTip : public WindowFixture {
  protected:
    // Rests the mouse on the character charPos of a box and returns the tooltip it shows.
    static QString HoverText(tessary::HexBox* box, int charPos) {
        // A tooltip fades out on a timer; the next hover must not read the last one's text.
        QToolTip::hideText();
        for (int turn = 0; turn < 200 && QToolTip::isVisible(); ++turn) {
            QTest::qWait(5);
        }
        QWidget* viewport = box->viewport();
        const QPoint point = CharacterPoint(box, charPos) + QPoint(2, 0);
        QTest::mouseMove(viewport, point);
        QHelpEvent hover(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Walls whose base bytes count up from their seed, so that picnum (bytes 16 and 17) of wall 0
// is 0x2120 in panel 1 and 0x2221 in panel 2; the extra bytes count up from 0x80.
TEST_F(CellToolTip, NamesTheFieldsOfTheCellAndBothPanelsValues) {
    MapRecipe left;
    left.records[kWall] = {MakeRecord(kWall, 0x10, 0, 0x80, 24), MakeRecord(kWall, 0x30, -1, 0, 0)};
    MapRecipe right;
    right.records[kWall] = {MakeRecord(kWall, 0x11, 0, 0x80, 24)};
    LoadMap(1, left, "left.map");
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(HoverText(BaseBox(1), 3 * 16), "wall base byte 16 (0x10)\npicnum, bits 128-143: 8480")
        << "one panel showing walls: its own values only";

    LoadMap(2, right, "right.map");
    ClickKind(2, tessary::Wall);
    EXPECT_EQ(HoverText(BaseBox(1), 3 * 17 + 1),
              "wall base byte 17 (0x11)\npicnum, bits 128-143: 8480 (other panel: 8737)");
    EXPECT_EQ(HoverText(BaseBox(2), 3 * 16),
              "wall base byte 16 (0x10)\npicnum, bits 128-143: 8737 (other panel: 8480)");
    // The xwall's second byte 0x81 holds the top of reference, state and the bottom of busy.
    EXPECT_EQ(HoverText(ExtraBox(1), 3),
              "wall extra byte 1 (0x01)\n"
              "reference, bits 0-13: 384 (other panel: 384); rewritten on load\n"
              "state, bit 14: 0 (other panel: 0)\n"
              "busy, bits 15-31: 67333 (other panel: 67333); rewritten on load");
    EXPECT_EQ(HoverText(BaseBox(1), 3 * 16 + 2), "") << "the blank between cells names no byte";

    ClickSpinArrow(1, true);  // wall 1 has no extra record; its Extra box shows "-1"
    EXPECT_EQ(HoverText(ExtraBox(1), 0), "");
    EXPECT_EQ(HoverText(BaseBox(2), 3 * 16),
              "wall base byte 16 (0x10)\npicnum, bits 128-143: 8737 (other panel: 16704)");
    EXPECT_EQ(HoverText(ExtraBox(2), 3),
              "wall extra byte 1 (0x01)\nreference, bits 0-13: 384; rewritten on load\n"
              "state, bit 14: 0\nbusy, bits 15-31: 67333; rewritten on load")
        << "without the other panel's extra record only this panel's values";
}

}  // namespace
}  // namespace testmap
