/*
 * Checks the tooltip a hex box shows for the character under the mouse. Maps go into one or both
 * panels, a record kind is chosen, and HoverText turns a character position into a mouse point and
 * returns the text that comes up. The expected texts cover plain numbers, named values, a byte
 * shared by several fields and the other panel's value for the same field.
 */
#include <QHelpEvent>
#include <QToolTip>

#include "field_rooms.h"
#include "hex_box_driver.h"
#include "window_fixture.h"
#include "worked_cell_tips.h"

namespace testmap {
namespace {

class CellToolTip : public WindowFixture {
  protected:
    // Rests the mouse on the character charPos of a box and returns the tooltip it shows.
    static QString HoverText(tessary::HexBox* box, int charPos) {
        // A tooltip fades out on a timer; the next hover must not read the last one's text.
        QToolTip::hideText();
        // The wait gives up after 200 turns of 5 ms, about a second, even if the old tooltip is
        // still up.
        for (int turn = 0; turn < 200 && QToolTip::isVisible(); ++turn) {
            QTest::qWait(5);
        }
        QWidget* viewport = box->viewport();
        const QPoint point = CharacterPoint(box, charPos) + QPoint(2, 0);
        QTest::mouseMove(viewport, point);
        // Sending the event directly skips Qt's hover delay, and sendEvent returns once it is
        // handled, so the text can be read at once.
        QHelpEvent hover(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(CellToolTip, NamesTheFieldsOfTheCellAndBothPanelsValues) {
    LoadMap(1, CellTipMap(1), "left.map");
    ClickKind(1, tessary::Wall);
    // A byte takes two digits and a blank, so byte 16 starts at character 48; its field starts at
    // bit 16 * 8 = 128.
    EXPECT_EQ(HoverText(BaseBox(1), 3 * 16), "wall base byte 16 (0x10)\npicnum, bits 128-143: 8480")
        << "one panel showing walls: its own values only";

    LoadMap(2, CellTipMap(2), "right.map");
    ClickKind(2, tessary::Wall);
    for (const WorkedCellTip& tip : WorkedCellTips()) {
        tessary::HexBox* box = tip.extraBox ? ExtraBox(tip.panel) : BaseBox(tip.panel);
        EXPECT_EQ(HoverText(box, tip.charPos), QString::fromStdString(tip.text))
            << "panel " << tip.panel << (tip.extraBox ? " extra" : " base") << " character "
            << tip.charPos;
    }

    ClickSpinArrow(1, true);  // wall 1 has no extra record; its Extra box shows "-1"
    EXPECT_EQ(HoverText(ExtraBox(1), 0), "");
    EXPECT_EQ(HoverText(BaseBox(2), 3 * 16),
              "wall base byte 16 (0x10)\npicnum, bits 128-143: 8737 (other panel: 16704)");
    // Character 3 starts byte 1, which holds bits 8 to 15 and so touches all three fields.
    EXPECT_EQ(HoverText(ExtraBox(2), 3),
              "wall extra byte 1 (0x01)\nreference, bits 0-13: 384; rewritten on load\n"
              "state, bit 14: 0\nbusy, bits 15-31: 67333; rewritten on load")
        << "without the other panel's extra record only this panel's values";
}

TEST_F(CellToolTip, SaysWhatValuesMeanAsTheFieldsWindowDoes) {
    // 81 is 64 + 16 + 1, three flags, where the other map sets only 1.
    LoadMap(1, FieldsRoom(81), "named1.map");
    LoadMap(2, FieldsRoom(1), "named2.map");
    for (int panel : {1, 2}) {
        ClickKind(panel, tessary::Sprite);
    }
    struct Case {
        int panel;
        int byteOffset;
        const char* tip;
    };
    const Case cases[] = {
        {1, 38,
         "sprite base byte 38 (0x26)\ntype, bits 304-319: 201 (cultist with tommy gun) (other "
         "panel: 201 (cultist with tommy gun))"},
        {2, 13,
         "sprite base byte 13 (0x0D)\ncstat, bits 96-111: 1 (blocking) (other panel: 81 "
         "(blocking, wall-aligned, one-sided))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byteOffset);
        EXPECT_EQ(HoverText(BaseBox(c.panel), 3 * c.byteOffset), c.tip);
    }
}

}  // namespace
}  // namespace testmap
