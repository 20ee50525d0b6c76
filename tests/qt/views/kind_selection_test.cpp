/*
 * Drives the window as a user would, to check what a click on a kind button does to one panel. A
 * test loads a generated map, clicks a kind and reads the result back from two sides: the panel's
 * store (SelectedKind and the kind's CurrentIndex) and its widgets (labels, spin edit, hex boxes).
 * MapWith takes the numbers of sectors, walls and sprites in that order, and these numbers decide
 * the range the spin edit gets.
 */
#include <QLabel>

#include "window_fixture.h"

namespace testmap {
namespace {

using tessary::ObjectKind;

class KindSelection : public WindowFixture {};

TEST_F(KindSelection, LabelsNameTheKindsSizes) {
    LoadMap(2, MapWith(1, 1, 1), "kinds.map");
    struct Case {
        ObjectKind kind;
        const char* base;
        const char* extra;
    };
    const Case cases[] = {{tessary::Sector, "Base: 40 (0x28) bytes", "Extra: 60 (0x3C) bytes"},
                          {tessary::Wall, "Base: 32 (0x20) bytes", "Extra: 23 (0x17) bytes"},
                          {tessary::Sprite, "Base: 44 (0x2C) bytes", "Extra: 56 (0x38) bytes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ClickKind(2, c.kind);
        EXPECT_EQ(Store(2).SelectedKind, c.kind);
        EXPECT_EQ(Find<QLabel>("Label%1Base", 2)->text(), c.base);
        EXPECT_EQ(Find<QLabel>("Label%1Extra", 2)->text(), c.extra);
        // A label narrower than its size hint would cut off the longer text.
        EXPECT_GE(Find<QLabel>("Label%1Base", 2)->width(),
                  Find<QLabel>("Label%1Base", 2)->sizeHint().width());
        EXPECT_EQ(Find<QLabel>("Label%1Base", 1)->text(), "Base") << "panel 1 is untouched";
        EXPECT_EQ(Store(1).SelectedKind, tessary::NoKind);
    }
}

TEST_F(KindSelection, SpinEditFitsTheNumberOfRecords) {
    LoadMap(1, MapWith(1, 300, 0), "fit.map");
    ClickKind(1, tessary::Sector);
    EXPECT_EQ(Spin(1)->maxValue(), 0);
    EXPECT_EQ(Spin(1)->text(), "0");
    EXPECT_FALSE(Spin(1)->isEnabled()) << "one record: nothing to step through";
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(Spin(1)->minValue(), 0);
    EXPECT_EQ(Spin(1)->maxValue(), 299);
    EXPECT_TRUE(Spin(1)->isEnabled());
    // 32 base bytes at two digits each with 31 spaces between them: 64 + 31 = 95 characters.
    EXPECT_EQ(BaseBox(1)->text().size(), 95);
}

TEST_F(KindSelection, EachKindKeepsItsOwnIndex) {
    LoadMap(1, MapWith(4, 10, 0), "own-index.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "7");
    ClickKind(1, tessary::Sector);
    EXPECT_EQ(Spin(1)->text(), "0");
    // The first byte of a generated record is 0x10 plus its index, so the first cell tells which
    // record is drawn.
    EXPECT_EQ(BaseBox(1)->text().left(2), "10") << "sector 0";
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(Spin(1)->text(), "7");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 7);
    EXPECT_EQ(BaseBox(1)->text().left(2), "17") << "wall 7";
}

TEST_F(KindSelection, IndexChangeRunsInsideOnlyWhenTheTextChanges) {
    LoadMap(1, MapWith(4, 10, 0), "inside.map");
    ClickKind(1, tessary::Sector);  // index 0 after text "0": no index change
    EXPECT_TRUE(KindButton(1, tessary::Sector)->hasFocus()) << "the focus stays where it was";
    // Drawing the record left both boxes' carets at 0, which raises no selection event: the
    // panel still remembers the Base box, as the load left it.
    QWidget* remembered = RememberedBox(1);
    ASSERT_EQ(remembered, BaseBox(1));
    TypeIndex(1, "3");
    ASSERT_TRUE(Spin(1)->hasFocus()) << "what the user types stays in the spin edit";
    ClickKind(1, tessary::Wall);  // wall index 0 after text "3": the index change runs
    EXPECT_TRUE(remembered->hasFocus()) << "a change the program writes focuses the box";
    EXPECT_EQ(Spin(1)->text(), "0");
    // The 0 written for the walls must not end up as the sectors' index.
    EXPECT_EQ(Store(1).Table(tessary::Sector).CurrentIndex, 3);
}

TEST_F(KindSelection, NegativeCountShowsNoRecord) {
    MapRecipe recipe = MapWith(2, 0, 0);
    // Only the count changes: the recipe still holds no wall records to go with it.
    recipe.counts[kWall] = -2;
    LoadMap(1, recipe, "negative.map");
    ClickKind(1, tessary::Sector);
    // A marker, written after the sector is shown, so that a decoding caused by the click on Wall
    // or by the Up key would overwrite it.
    SelectionList(1)->setRowText(1, "kept");
    ClickKind(1, tessary::Wall);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(1)->text(), "");
    EXPECT_EQ(ExtraBox(1)->text(), "");
    Spin(1)->setFocus();
    QTest::keyClick(Spin(1), Qt::Key_Up);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(BaseBox(1)->text(), "");
    EXPECT_EQ(SelectionList(1)->rowText(1), "kept") << "nothing is decoded";
}

}  // namespace
}  // namespace testmap
