// Choosing a kind: its captions, the spin edit fitted to its records, its record shown.
#include "two_panels.h"

namespace testview {
namespace {

using tessary::RecordArea;

class KindChoice : public TwoPanels {};

TEST_F(KindChoice, ShowsTheKindsCaptionsSpinEditAndRecordInEveryCase) {
    struct Case {
        tessary::ObjectKind kind;
        // The program and the recipe builder each have their own kind type, so a case carries
        // both: one to click, the other to look up the expected bytes.
        testmap::Kind recipeKind;
        const char* base;
        const char* extra;
        int maximum;
    };
    // One sector, so its spin edit stays disabled; walls and sprites have several records.
    const testmap::MapRecipe recipe = testmap::MapWith(1, 4, 3);
    LoadMap(1, recipe, "kinds.map");
    // The maximum is the last index, one less than the number of records: 1, 4 and 3 records give
    // 0, 3 and 2.
    const Case cases[] = {
        {tessary::Sector, testmap::kSector, "Base: 40 (0x28) bytes", "Extra: 60 (0x3C) bytes", 0},
        {tessary::Wall, testmap::kWall, "Base: 32 (0x20) bytes", "Extra: 23 (0x17) bytes", 3},
        {tessary::Sprite, testmap::kSprite, "Base: 44 (0x2C) bytes", "Extra: 56 (0x38) bytes", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        View(1).ClickKind(c.kind);
        EXPECT_TRUE(View(1).KindChecked(c.kind));
        EXPECT_EQ(View(1).Caption(RecordArea::Base), c.base);
        EXPECT_EQ(View(1).Caption(RecordArea::Extra), c.extra);
        EXPECT_EQ(View(1).IndexMaximum(), c.maximum);
        // A single record leaves nothing to step to, so a maximum of 0 goes with a disabled spin
        // edit.
        EXPECT_EQ(View(1).IndexEnabled(), c.maximum != 0);
        EXPECT_EQ(View(1).IndexText(), "0");
        // The first record is the right one to compare with, since each kind starts at index 0.
        const auto& record = recipe.records.at(c.recipeKind).front();
        EXPECT_EQ(View(1).Box(RecordArea::Base).text, PlainCells(record.base));
        EXPECT_FALSE(View(1).Box(RecordArea::Base).rich) << "the other panel shows nothing";
    }
    EXPECT_EQ(View(2).Caption(RecordArea::Base), "Base") << "panel 2 is untouched";
}

TEST_F(KindChoice, EachKindKeepsItsOwnIndex) {
    LoadMap(1, testmap::MapWith(5, 5, 5), "indexes.map");
    View(1).ClickKind(tessary::Wall);
    View(1).TypeIndex("3");
    View(1).ClickKind(tessary::Sprite);
    // Sprites were not stepped yet, so the 3 typed for walls must not carry over to them.
    EXPECT_EQ(View(1).IndexText(), "0");
    View(1).ClickKind(tessary::Wall);
    EXPECT_EQ(View(1).IndexText(), "3");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 3);
}

TEST_F(KindChoice, OnlyKindsWithRecordsCanBeChosen) {
    LoadMap(1, testmap::MapWith(2, 0, 1), "no-walls.map");
    EXPECT_TRUE(View(1).KindEnabled(tessary::Sector));
    EXPECT_FALSE(View(1).KindEnabled(tessary::Wall));
    EXPECT_TRUE(View(1).KindEnabled(tessary::Sprite));
    View(1).ClickKind(tessary::Wall);
    // The click is tried although the button is disabled. The selected kind must stay at NoKind
    // and the hex box empty, as a kind without records has none to show.
    EXPECT_EQ(Store(1).SelectedKind, tessary::NoKind) << "a disabled button takes no click";
    EXPECT_TRUE(View(1).Box(RecordArea::Base).text.empty());
}

}  // namespace
}  // namespace testview
