/*
 * Checks what a panel shows right after a new map replaces the one it was showing. Each case pairs
 * a new map with the panel that loads it; both panels first show the same wall of the same map, so
 * that later differences come from the load. The test then follows one of three paths: a refused
 * file leaves the panel as it was, a map without walls empties it, and another map shows a wall,
 * compares it with the other panel's and puts the selection back.
 */
#include <ostream>
#include <span>
#include <tuple>

#include "hex_box_driver.h"
#include "inspect/hex_text.h"
#include "window_fixture.h"

namespace testmap {
namespace {

// What a LOAD into a panel that shows walls leaves on screen, for maps that have more walls than
// the one it replaces, fewer, none, or that are refused. Both panels start on wall 68 of the
// same 150-wall map, and the loading panel has bytes 4 to 7 of its Extra box selected.
struct NewMap {
    const char* name;
    int walls;  // -1: a file too small to be a map
    // The index expected after the load: 68 stays if the new map has that wall, otherwise it
    // becomes 0, or -1 with no walls. The refused case does not read it.
    int shownIndex;
};

// Names the case in the test's name.
void PrintTo(const NewMap& value, std::ostream* out) {
    *out << value.name;
}

class LoadedRecord : public WindowFixture,
                     public testing::WithParamInterface<std::tuple<NewMap, int>> {
  protected:
    // Hides the namespace's kWall, the index of the walls in a recipe, which is why the code below
    // writes testmap::kWall for that one.
    static constexpr int kWall = 68;

    LoadedRecord() : older_(MapWith(0, 150, 0)) {}

    // Formats the first count bytes as the boxes show them. There must be at least count bytes.
    static QString Cells(const std::vector<std::uint8_t>& bytes, int count) {
        return QString::fromStdString(tessary::PlainHexText(
            std::span<const std::uint8_t>(bytes).first(static_cast<std::size_t>(count))));
    }
    // One flag for each of a wall's 32 base bytes, in the order in which RedCells reports the
    // cells.
    static std::vector<bool> Differing(const Record& first, const Record& second) {
        std::vector<bool> differing;
        for (std::size_t k = 0; k < 32; ++k) {
            differing.push_back(first.base[k] != second.base[k]);
        }
        return differing;
    }
    const Record& OlderWall(int index) const {
        return older_.records[testmap::kWall].at(static_cast<std::size_t>(index));
    }

    MapRecipe older_;
};

TEST_P(LoadedRecord, ShowsTheNewMapsRecordAndFitsTheSpinEdit) {
    const auto& [newMap, panel] = GetParam();
    // Turns 1 into 2 and 2 into 1.
    const int other = 3 - panel;
    LoadMap(1, older_, "older-1.map");
    LoadMap(2, older_, "older-2.map");
    for (int p : {1, 2}) {
        ClickKind(p, tessary::Wall);
        TypeIndex(p, QString::number(kWall));
    }
    // A byte takes three characters, two digits and a space. Byte 4 thus starts at 4 * 3 = 12, and
    // the digits of byte 7 end before 23, which gives a length of 11.
    DragSelect(ExtraBox(panel), 12, 23);
    ASSERT_EQ(RememberedBox(panel), ExtraBox(panel));
    ASSERT_EQ(SelectionList(panel)->rowText(0), "Offs: 4 (0x04) Len: 4 (0x04) ");
    const QString otherBase = BaseBox(other)->text();

    if (newMap.walls < 0) {
        const QString base = BaseBox(panel)->text();
        const QString extra = ExtraBox(panel)->text();
        const QString info = SelectionList(panel)->rowText(6);
        const std::string path = WriteTempFile("small.map", std::vector<std::uint8_t>(171, 0));
        Load(panel, path);
        EXPECT_EQ(Log().last(), "File too small or wrong size");
        EXPECT_EQ(BaseBox(panel)->text(), base) << "a refused file changes nothing shown";
        EXPECT_EQ(ExtraBox(panel)->text(), extra);
        EXPECT_EQ(SelectionList(panel)->rowText(6), info);
        EXPECT_EQ(Spin(panel)->text(), QString::number(kWall));
        EXPECT_EQ(Spin(panel)->maxValue(), 149);
        return;
    }

    // The different first value, 0x30, makes the new map's bytes differ from those of the older
    // map, so a record left over from it would be noticed.
    const MapRecipe newer = MapWith(2, newMap.walls, 3, 0x30);
    Load(panel, WriteTempFile("newer.map", WriteMap(newer)));
    EXPECT_TRUE(LoadButton(panel)->hasFocus()) << "the focus stays where the user left it";
    const auto& memory = form_->state().Memory(panel);
    EXPECT_EQ(RememberedBox(panel), BaseBox(panel)) << "as every load sets it";
    // The load changes the remembered box from Extra to Base but keeps the position and length of
    // the selection.
    EXPECT_EQ(memory.SelStart, 12);
    EXPECT_EQ(memory.SelLength, 11);

    if (newMap.walls == 0) {
        EXPECT_FALSE(Spin(panel)->isEnabled());
        EXPECT_EQ(BaseBox(panel)->text(), "") << "no wall of the older map stays in view";
        EXPECT_EQ(ExtraBox(panel)->text(), "");
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(SelectionList(panel)->rowText(row), "") << row;
        }
        EXPECT_EQ(BaseBox(other)->text(), otherBase.trimmed()) << "the other panel's own wall";
        EXPECT_EQ(RedCells(BaseBox(other)), std::vector<bool>(32, false))
            << "nothing left to compare with";
        return;
    }

    const Record& shown =
        newer.records[testmap::kWall].at(static_cast<std::size_t>(newMap.shownIndex));
    EXPECT_EQ(Store(panel).Table(tessary::Wall).CurrentIndex, newMap.shownIndex);
    EXPECT_EQ(Spin(panel)->text(), QString::number(newMap.shownIndex));
    EXPECT_EQ(Spin(panel)->maxValue(), newMap.walls - 1);
    EXPECT_TRUE(Spin(panel)->isEnabled());
    EXPECT_EQ(BaseBox(panel)->text().trimmed(), Cells(shown.base, 32));
    EXPECT_EQ(ExtraBox(panel)->text().trimmed(), Cells(shown.extra, 23));
    // The other panel stays on wall 68 of the older map, so that wall is the one to compare with,
    // even where the loading panel went back to wall 0.
    const std::vector<bool> red = Differing(shown, OlderWall(kWall));
    EXPECT_EQ(RedCells(BaseBox(panel)), red) << "compared with the other panel's wall";
    EXPECT_EQ(RedCells(BaseBox(other)), red);
    EXPECT_EQ(BaseBox(other)->text().trimmed(), otherBase.trimmed());

    // The remembered selection, over the new record's bytes.
    EXPECT_EQ(BaseBox(panel)->selStart(), 12);
    EXPECT_EQ(BaseBox(panel)->selLength(), 11);
    EXPECT_EQ(SelectionList(panel)->rowText(0), "Offs: 4 (0x04) Len: 4 (0x04) ");
    // The four selected bytes read as one number, lowest byte first. They are base bytes now, as
    // the selection has moved to the Base box.
    const std::uint32_t value = shown.base[4] | shown.base[5] << 8 | shown.base[6] << 16 |
                                static_cast<std::uint32_t>(shown.base[7]) << 24;
    EXPECT_EQ(SelectionList(panel)->rowText(6), QString::number(value));

    // The spin edit runs over the new map's walls.
    const int typed = newMap.walls > 1000 ? 1000 : newMap.walls + 50;
    const int last = newMap.walls - 1;
    TypeIndex(panel, QString::number(typed));
    QTest::keyClick(Spin(panel), Qt::Key_Up);
    // With 2052 walls, 1000 is typed and Up leads to 1001. With 40 walls, the typed 90 is beyond
    // the last wall, and the result is 39.
    const int expected = std::min(typed + 1, last);
    EXPECT_EQ(Spin(panel)->text(), QString::number(expected));
    EXPECT_EQ(Store(panel).Table(tessary::Wall).CurrentIndex, expected);
    // The first byte wraps at 256: wall 1001 gives 0x30 + 1001 = 1049, whose low byte is 0x19.
    // Wall 39 gives 0x57.
    EXPECT_EQ(BaseBox(panel)->text().left(2), QString::asprintf("%02X", (0x30 + expected) & 0xFF));
}

const NewMap kNewMaps[] = {
    {"Larger", 2052, 68},
    {"Smaller", 40, 0},
    {"WithoutWalls", 0, -1},
    {"Refused", -1, -1},
};

INSTANTIATE_TEST_SUITE_P(NewMaps, LoadedRecord,
                         testing::Combine(testing::ValuesIn(kNewMaps), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<LoadedRecord::ParamType>& param) {
                             // Gives names such as LargerIntoPanel1. Test names may hold only
                             // letters, digits and underscores and must differ from each other.
                             return std::string(std::get<0>(param.param).name) + "IntoPanel" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace testmap
