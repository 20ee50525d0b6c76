/*
 * Checks what the hex boxes show and which bytes they mark red when both panels show records of
 * the same kind. Most tests load two maps that differ in a few planted bytes, choose kinds and
 * indexes, and compare RedCells with an expected pattern. Text length tells the two ways of
 * drawing apart: a compared box keeps a blank after its last byte, plain text does not.
 */
#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class HexView : public WindowFixture {
  protected:
    // Two walls maps whose records differ only where changed says, by record index.
    void LoadWalls(const std::vector<std::pair<int, int>>& changedBytes,
                   bool secondWithoutExtras = false) {
        MapRecipe first = MapWith(0, 4, 0);
        MapRecipe second = first;
        // Flipping all eight bits makes sure the byte differs: byte 5 of wall 0 goes from 0x15 to
        // 0xEA. A pair listed twice would flip it back.
        for (auto [record, byte] : changedBytes) {
            second.records[kWall]
                .at(static_cast<std::size_t>(record))
                .base.at(static_cast<std::size_t>(byte)) ^= 0xFF;
        }
        if (secondWithoutExtras) {
            // Bytes 30 and 31 hold the wall's extra index; 0xFF in both reads as -1, no extra
            // record.
            for (Record& wall : second.records[kWall]) {
                wall.base[30] = 0xFF;
                wall.base[31] = 0xFF;
            }
        }
        LoadMap(1, first, "walls-1.map");
        LoadMap(2, second, "walls-2.map");
    }

    // Each index in red must be below cells, as operator[] does not check it.
    static std::vector<bool> OnlyRed(std::size_t cells, std::initializer_list<std::size_t> red) {
        std::vector<bool> expected(cells, false);
        for (std::size_t cell : red) {
            expected[cell] = true;
        }
        return expected;
    }
};

TEST_F(HexView, BytesThatDifferAreRedInBothPanels) {
    LoadWalls({{0, 5}});
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(RedCells(BaseBox(1)), std::vector<bool>(32, false))
        << "plain while panel 2 shows no walls";
    ClickKind(2, tessary::Wall);
    EXPECT_EQ(RedCells(BaseBox(1)), OnlyRed(32, {5}));
    EXPECT_EQ(RedCells(BaseBox(2)), OnlyRed(32, {5}));
    // 32 bytes of three characters make 96, and byte 5 starts at character 15. The 23 extra bytes
    // make 69 in the same way.
    EXPECT_EQ(BaseBox(1)->text().size(), 96) << "every cell of a document keeps its blank";
    EXPECT_EQ(BaseBox(1)->text().mid(15, 2), "15");
    EXPECT_EQ(BaseBox(2)->text().mid(15, 2), "EA");
    EXPECT_EQ(RedCells(ExtraBox(1)), std::vector<bool>(23, false)) << "identical extra records";
    EXPECT_EQ(ExtraBox(1)->text().size(), 69);
}

TEST_F(HexView, AnIndexChangeInOnePanelRecoloursTheOther) {
    LoadWalls({{1, 0}, {1, 3}});
    ClickKind(1, tessary::Wall);
    ClickKind(2, tessary::Wall);
    TypeIndex(2, "1");
    // A record's bytes count up from 0x10 plus its index, so byte 2 is 0x12 in wall 0 but 0x13 in
    // wall 1. Once both panels show wall 1, only the planted bytes 0 and 3 differ.
    EXPECT_EQ(RedCells(BaseBox(1)), std::vector<bool>(32, true))
        << "wall 0 against wall 1 differs everywhere";
    TypeIndex(1, "1");
    EXPECT_EQ(RedCells(BaseBox(1)), OnlyRed(32, {0, 3}));
    EXPECT_EQ(RedCells(BaseBox(2)), OnlyRed(32, {0, 3}));
}

TEST_F(HexView, WhenOneRecordHasNoExtraOnlyTheChangingPanelsExtraBoxIsRedrawn) {
    LoadWalls({}, /*secondWithoutExtras=*/true);
    ClickKind(1, tessary::Wall);
    ClickKind(2, tessary::Wall);  // panel 2's records have no extra record
    const QString extra2 = ExtraBox(2)->text();
    EXPECT_EQ(extra2, "-1");
    TypeIndex(1, "2");  // wall 2 of panel 1 has an extra record
    EXPECT_EQ(RedCells(BaseBox(1)), std::vector<bool>(32, true)) << "base boxes are compared";
    EXPECT_EQ(RedCells(BaseBox(2)), std::vector<bool>(32, true));
    // Plain text has no blank at the end: 23 * 3 - 1 = 68, against 69 for a compared box.
    EXPECT_EQ(ExtraBox(1)->text().size(), 68) << "panel 1's extra bytes as plain hex text";
    EXPECT_EQ(RedCells(ExtraBox(1)), std::vector<bool>(23, false));
    EXPECT_EQ(ExtraBox(2)->text(), extra2) << "panel 2's extra box keeps its content";
}

TEST_F(HexView, TheOtherPanelsExtraBoxKeepsItsRedBytes) {
    MapRecipe first = MapWith(0, 2, 0);
    MapRecipe second = first;
    second.records[kWall][0].extra[4] ^= 0x01;
    second.records[kWall][1].base[30] = 0xFF;  // wall 1 of panel 2 has no extra record
    second.records[kWall][1].base[31] = 0xFF;
    LoadMap(1, first, "extras-1.map");
    LoadMap(2, second, "extras-2.map");
    ClickKind(1, tessary::Wall);
    ClickKind(2, tessary::Wall);
    ASSERT_EQ(RedCells(ExtraBox(1)), OnlyRed(23, {4}));
    // Wall 1 of panel 2 has no extra record to compare with, so panel 1's extra box is not redrawn
    // and its mark from wall 0 stays.
    TypeIndex(2, "1");
    EXPECT_EQ(ExtraBox(2)->text(), "-1");
    EXPECT_EQ(RedCells(ExtraBox(1)), OnlyRed(23, {4})) << "panel 1's extra box keeps its red byte";
}

TEST_F(HexView, PlainModeLeavesTheOtherPanelAlone) {
    MapRecipe first = MapWith(3, 4, 0);
    MapRecipe second = first;
    second.records[kWall][0].base[1] ^= 0x01;
    LoadMap(1, first, "plain-1.map");
    LoadMap(2, second, "plain-2.map");
    ClickKind(1, tessary::Wall);
    ClickKind(2, tessary::Wall);
    const QString before = BaseBox(2)->text();
    ASSERT_EQ(RedCells(BaseBox(2)), OnlyRed(32, {1}));
    // With sectors in one panel and walls in the other there is nothing to compare, so only panel
    // 1 is drawn, as plain text.
    ClickKind(1, tessary::Sector);
    EXPECT_EQ(BaseBox(1)->text().size(), 119) << "a sector's base bytes as plain text";
    EXPECT_EQ(RedCells(BaseBox(1)), std::vector<bool>(40, false));
    EXPECT_EQ(BaseBox(2)->text(), before);
    EXPECT_EQ(RedCells(BaseBox(2)), OnlyRed(32, {1})) << "panel 2 keeps its red bytes";
}

TEST_F(HexView, PlainTextsAndNumberText) {
    MapRecipe recipe;
    // The arguments after the kind are the first base byte, the extra index, the first extra byte
    // and the number of extra bytes. Sector 0 has index -1 and shows that number; sector 1 has
    // index 0 and shows 60 bytes, 60 * 3 - 1 = 179 characters.
    recipe.records[kSector] = {MakeRecord(kSector, 0, -1), MakeRecord(kSector, 0x20, 0, 0x30, 60)};
    recipe.records[kWall] = {MakeRecord(kWall, 0, 0, 0x40, 24)};
    recipe.records[kSprite] = {MakeRecord(kSprite, 0, -300)};
    LoadMap(1, recipe, "texts.map");
    ClickKind(1, tessary::Sector);
    EXPECT_EQ(BaseBox(1)->text().size(), 119);
    EXPECT_EQ(BaseBox(1)->text().left(8), "00 01 02");
    EXPECT_EQ(ExtraBox(1)->text(), "-1");
    TypeIndex(1, "1");
    EXPECT_EQ(ExtraBox(1)->text().size(), 179) << "extra index 0 counts as present: 60 bytes";
    EXPECT_EQ(ExtraBox(1)->text().left(5), "30 31");
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(ExtraBox(1)->text().size(), 68) << "23 of the wall's 24 extra bytes";
    ClickKind(1, tessary::Sprite);
    // A negative extra index is shown as the number it is, not always as -1.
    EXPECT_EQ(ExtraBox(1)->text(), "-300");
}

}  // namespace
}  // namespace testmap
