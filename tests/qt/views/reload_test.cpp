/*
 * Tests the Reload button by replacing, emptying or deleting a map file behind a panel that has
 * already loaded it. Each test loads through LoadMap, mostly chooses a kind and an index, changes
 * the file under the same name and clicks Reload, then looks at the store, boxes, spin edit, log
 * or dialog.
 */
#include <filesystem>

#include "window_fixture.h"

namespace testmap {
namespace {

class Reload : public WindowFixture {};

TEST_F(Reload, RedrawsFromTheFreshFileAndFitsTheSpinEditToIt) {
    const std::string path = LoadMap(1, MapWith(0, 600, 0), "reload.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "500");
    // 0x10 + 500 is 516, and 516 - 512 leaves 4.
    ASSERT_EQ(BaseBox(1)->text().left(2), "04") << "wall 500 starts with 0x10 + 500 mod 256";
    // The same name overwrites the loaded file. With 100 walls, index 500 no longer exists, so the
    // selection falls back to 0 and the spin edit's maximum becomes 99.
    WriteTempFile("reload.map", WriteMap(MapWith(0, 100, 0, 0x60)));
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(1)->text().left(2), "60") << "wall 0 of the fresh file, at once";
    EXPECT_EQ(Spin(1)->text(), "0");
    EXPECT_EQ(Spin(1)->maxValue(), 99);
    EXPECT_EQ(Log().first(), QString::fromStdString(path));
}

TEST_F(Reload, WithoutAChosenKindNoBoxChanges) {
    LoadMap(1, MapWith(2, 2, 2), "nokind.map");
    LoadMap(2, MapWith(2, 2, 2), "nokind-2.map");
    // Only panel 2 has a kind, so its filled box would reveal a reload that redraws the wrong
    // panel.
    ClickKind(2, tessary::Sector);
    const QString base2 = BaseBox(2)->text();
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    EXPECT_EQ(BaseBox(1)->text(), "");
    EXPECT_EQ(ExtraBox(1)->text(), "");
    EXPECT_EQ(BaseBox(2)->text(), base2);
}

TEST_F(Reload, AFileThatLostTheChosenKindEmptiesTheBoxes) {
    LoadMap(1, MapWith(2, 5, 0), "losing.map");
    ClickKind(1, tessary::Wall);
    ASSERT_NE(BaseBox(1)->text(), "");
    WriteTempFile("losing.map", WriteMap(MapWith(2, 0, 0)));
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    EXPECT_EQ(Store(1).SelectedKind, tessary::NoKind);
    EXPECT_EQ(BaseBox(1)->text(), "") << "no wall of the old file stays in view";
    EXPECT_EQ(ExtraBox(1)->text(), "");
    EXPECT_FALSE(KindButton(1, tessary::Wall)->isEnabled());
}

TEST_F(Reload, AFileThatCannotBeReadAnyMoreKeepsTheRecordShown) {
    const std::string path = LoadMap(1, MapWith(0, 8, 0), "gone-on-reload.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "3");
    const QString shown = BaseBox(1)->text();
    std::filesystem::remove(path);
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    EXPECT_EQ(Log().last(), "File too small or wrong size");
    // Wall 3 starts with 0x10 + 3 = 0x13, so the failed read has replaced neither the record nor
    // the index.
    EXPECT_EQ(BaseBox(1)->text().left(2), "13") << "wall 3 of the file read before";
    EXPECT_EQ(BaseBox(1)->text(), shown);
    EXPECT_EQ(Spin(1)->text(), "3");
}

TEST_F(Reload, TheNextLoadInTheOtherPanelOpensWithThisFile) {
    const std::string path = LoadMap(1, MapWith(1, 0, 0), "shared-dialog.map");
    LoadMap(2, MapWith(0, 1, 0), "elsewhere.map");
    // Panel 2 loaded last, so the dialog can name panel 1's file only if reloading also updates
    // the selection both panels share.
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    Load(2, "");  // look at the dialog, then cancel it
    EXPECT_EQ(std::filesystem::path(lastDialogSelection_.toStdString()).filename(),
              std::filesystem::path(path).filename());
    // With no slash in the text, rfind gives npos, and adding 1 wraps to 0, which keeps the whole
    // text.
    EXPECT_EQ(StatusText(2).toStdString().substr(StatusText(2).toStdString().rfind('/') + 1),
              "elsewhere.map");
}

}  // namespace
}  // namespace testmap
