#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

enum class Press { Next, Previous };

// Two 20-wall maps (even walls with an extra record, odd ones without) made to differ by
// edit, shown in panels 1 and 2 from the given indexes; each press of Ctrl+F3 (Next) or
// Ctrl+Shift+F3 (Previous), which step by index, in the panel under test must leave both panels at
// the index given with it.
struct RecordPairs {
    const char* name;
    std::function<void(MapRecipe& first, MapRecipe& second)> edit;
    int start;
    int otherStart;
    std::vector<std::pair<Press, int>> presses;
    // A map loaded into panel 2 before its own, leaving bytes behind in slots it does not write.
    std::function<void(MapRecipe& earlier)> earlierInPanel2 = nullptr;
};

// Names the case in the test's name.
void PrintTo(const RecordPairs& value, std::ostream* out) {
    *out << value.name;
}

std::uint8_t& BaseByte(MapRecipe& recipe, int wall, int offset) {
    return recipe.records[kWall]
        .at(static_cast<std::size_t>(wall))
        .base.at(static_cast<std::size_t>(offset));
}
std::uint8_t& ExtraByte(MapRecipe& recipe, int wall, int offset) {
    return recipe.records[kWall]
        .at(static_cast<std::size_t>(wall))
        .extra.at(static_cast<std::size_t>(offset));
}

const RecordPairs kPairs[] = {
    {"BaseThenExtraBytes",
     [](MapRecipe&, MapRecipe& second) {
         BaseByte(second, 3, 5) ^= 0xFF;
         ExtraByte(second, 8, 2) ^= 0xFF;
     },
     0,
     0,
     {{Press::Next, 3},
      {Press::Next, 8},
      {Press::Next, 8},  // none left after 8
      {Press::Previous, 3},
      {Press::Previous, 3}}},
    {"FirstAndLastWalls",
     [](MapRecipe& first, MapRecipe&) {
         BaseByte(first, 0, 1) ^= 0x01;
         BaseByte(first, 19, 12) ^= 0x80;
     },
     10,
     10,
     {{Press::Previous, 0}, {Press::Previous, 0}, {Press::Next, 19}, {Press::Next, 19}}},
    {"OnlyBytesTheWindowCompares",
     [](MapRecipe&, MapRecipe& second) {
         ExtraByte(second, 4, 23) ^= 0xFF;  // a wall's 24th extra byte is not shown
         BaseByte(second, 11, 20) ^= 0x40;
     },
     0,
     0,
     {{Press::Next, 11}, {Press::Previous, 11}},
     // Wall 5 has no extra record in either map, but panel 2's slot keeps an earlier one.
     [](MapRecipe& earlier) { earlier.records[kWall][5] = MakeRecord(kWall, 0x15, 5, 0xEE, 24); }},
    {"ExtraRecordDropped",
     [](MapRecipe&, MapRecipe& second) {
         BaseByte(second, 6, 30) = 0xFF;
         BaseByte(second, 6, 31) = 0xFF;
     },
     0,
     0,
     {{Press::Next, 6}, {Press::Next, 6}, {Press::Previous, 6}}},
    {"FromWhereThisPanelStands",
     [](MapRecipe&, MapRecipe& second) {
         BaseByte(second, 3, 2) ^= 0xFF;
         BaseByte(second, 14, 2) ^= 0xFF;
     },
     4,
     16,
     {{Press::Next, 14}, {Press::Previous, 3}}},
    {"OnlyWallsBothMapsHold",
     [](MapRecipe& first, MapRecipe& second) {
         BaseByte(second, 2, 9) ^= 0xFF;
         second.records[kWall].resize(12);
         BaseByte(first, 15, 9) ^= 0xFF;  // wall 15 is in the first map only
     },
     10,
     10,
     {{Press::Next, 10}, {Press::Previous, 2}, {Press::Next, 2}}},
    {"IdenticalMaps",
     [](MapRecipe&, MapRecipe&) {},
     7,
     7,
     {{Press::Next, 7}, {Press::Previous, 7}}},
};

class NextDifference : public WindowFixture,
                       public testing::WithParamInterface<std::tuple<RecordPairs, int>> {
  protected:
    void ExpectBothAt(int index) {
        for (int panel : {1, 2}) {
            SCOPED_TRACE(panel);
            EXPECT_EQ(Spin(panel)->text(), QString::number(index));
            EXPECT_EQ(Store(panel).Table(tessary::Wall).CurrentIndex, index);
            // No edit touches byte 0: a wall's first byte names it.
            EXPECT_EQ(BaseBox(panel)->text().left(2),
                      QString::asprintf("%02X", (0x10 + index) & 0xFF));
        }
    }
};

TEST_P(NextDifference, CtrlF3AndCtrlShiftF3StepBothPanelsToTheNearestDifferingRecords) {
    const auto& [pairs, panel] = GetParam();
    MapRecipe first = MapWith(0, 20, 0);
    MapRecipe second = first;
    pairs.edit(first, second);
    if (pairs.earlierInPanel2) {
        MapRecipe earlier = MapWith(0, 20, 0);
        pairs.earlierInPanel2(earlier);
        LoadMap(2, earlier, "earlier.map");
    }
    LoadMap(1, first, "first.map");
    LoadMap(2, second, "second.map");
    for (int p : {1, 2}) {
        ClickKind(p, tessary::Wall);
        TypeIndex(p, QString::number(p == panel ? pairs.start : pairs.otherStart));
    }
    // The Base box is the one to put the selection back into; the keys are pressed in the
    // spin edit, where an index change would not leave the focus by itself.
    ClickAt(BaseBox(panel), 0);
    QTest::mouseClick(Spin(panel), Qt::LeftButton, {}, QPoint(8, Spin(panel)->height() / 2));
    ASSERT_TRUE(Spin(panel)->hasFocus());

    for (const auto& [press, index] : pairs.presses) {
        SCOPED_TRACE(testing::Message()
                     << (press == Press::Next ? "Ctrl+F3" : "Ctrl+Shift+F3") << " to " << index);
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key_F3,
            press == Press::Next ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        ExpectBothAt(index);
        EXPECT_TRUE(Spin(panel)->hasFocus()) << "the focus stays for the next press";
    }
}

INSTANTIATE_TEST_SUITE_P(RecordPairs, NextDifference,
                         testing::Combine(testing::ValuesIn(kPairs), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<NextDifference::ParamType>& param) {
                             return std::string(std::get<0>(param.param).name) + "InPanel" +
                                    std::to_string(std::get<1>(param.param));
                         });

class NextDifferenceAcrossKinds : public WindowFixture {};

TEST_F(NextDifferenceAcrossKinds, PanelsShowingDifferentKindsDoNotStep) {
    MapRecipe second = MapWith(4, 20, 0);
    BaseByte(second, 5, 3) ^= 0xFF;
    LoadMap(1, MapWith(4, 20, 0), "walls.map");
    LoadMap(2, second, "walls-and-sectors.map");
    ClickKind(1, tessary::Wall);
    ClickKind(2, tessary::Sector);
    ClickAt(BaseBox(1), 0);
    QTest::keyClick(BaseBox(1), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Spin(1)->text(), "0");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);

    ClickKind(2, tessary::Wall);
    ClickAt(BaseBox(1), 0);
    QTest::keyClick(BaseBox(1), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Spin(1)->text(), "5") << "the same kind again: the difference is found";
    EXPECT_EQ(Spin(2)->text(), "5");
}

}  // namespace
}  // namespace testmap
