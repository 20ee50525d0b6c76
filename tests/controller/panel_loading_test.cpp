// LOAD, RELOAD and a load's report: what the panel shows after each, and what a refused file
// leaves alone.
#include <filesystem>

#include "mapfile/header_values.h"
#include "two_panels.h"

namespace testview {
namespace {

using tessary::RecordArea;

class PanelLoading : public TwoPanels {};

TEST_F(PanelLoading, LoadNamesTheFileFillsTheHeaderAndEnablesKindsWithRecords) {
    struct Case {
        int sectors, walls, sprites;
    };
    // The maps go into the same panel one after another, so walls count 3, 1, 0 and sectors 2, 0,
    // 1: a kind has to be disabled again as well as enabled.
    const Case cases[] = {{2, 3, 4}, {0, 1, 0}, {1, 0, 70}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "counts" + std::to_string(n++) + ".map";
        SCOPED_TRACE(name);
        const std::string path = LoadMap(1, testmap::MapWith(c.sectors, c.walls, c.sprites), name);
        EXPECT_EQ(View(1).StatusText(), path);
        EXPECT_EQ(View(1).DialogFileName(), path) << "the next LOAD opens where this one was";
        EXPECT_TRUE(View(1).ReloadEnabled());
        const int counts[] = {c.sectors, c.walls, c.sprites};
        for (tessary::ObjectKind kind : tessary::kAllKinds) {
            const int count = counts[tessary::KindIndex(kind)];
            EXPECT_EQ(View(1).KindEnabled(kind), count > 0);
            EXPECT_EQ(View(1).HeaderRow(tessary::CountRow(kind)), std::to_string(count));
            // The percentages are back at 0 when Load returns, so the peak is what shows that a
            // bar filled. It has to start over with each load: the first map takes the sector bar
            // to 100, the second has no sectors and expects 0.
            EXPECT_EQ(View(1).BarPercent(kind), 0) << "the bars fall back after the load";
            EXPECT_EQ(View(1).BarPeak(kind), count > 0 ? 100 : 0);
        }
        EXPECT_EQ(View(1).GaugeProgress(), 0);
        ASSERT_FALSE(View(1).Log().empty());
        // Each round has its own file name, so a log that kept the lines of the round before would
        // still begin with the older path.
        EXPECT_EQ(View(1).Log().front(), path) << "the log starts afresh with the file";
    }
    EXPECT_FALSE(View(2).ReloadEnabled());
}

// The count of dialogs proves that Load got as far as asking, so the unchanged state is not just
// that of a Load that did nothing.
TEST_F(PanelLoading, ACancelledDialogChangesNothing) {
    View(1).AnswerDialogWith(std::nullopt);
    Controller(1).Load();
    EXPECT_EQ(View(1).DialogsShown(), 1);
    EXPECT_TRUE(View(1).StatusText().empty());
    EXPECT_FALSE(View(1).ReloadEnabled());
    EXPECT_FALSE(Memory(1).LastHexBox.has_value());
}

TEST_F(PanelLoading, ARefusedFileLeavesTheShownRecordAndTheStoreAsTheyWere) {
    LoadMap(1, testmap::MapWith(2, 2, 2), "good.map");
    View(1).ClickKind(tessary::Sector);
    View(1).DragSelection(RecordArea::Base, 3, 5);
    // A copy, to compare with the box after the refused load.
    const FakeHexBox before = View(1).Box(RecordArea::Base);
    const auto infoBefore = View(1).SelectionInfo();

    const std::string bad = testmap::WriteTempFile("bad.map", std::vector<std::uint8_t>(10, 0));
    View(1).AnswerDialogWith(bad);
    Controller(1).Load();
    EXPECT_EQ(View(1).Box(RecordArea::Base).text, before.text);
    EXPECT_EQ(View(1).SelectionInfo(), infoBefore);
    EXPECT_EQ(Store(1).Records(tessary::Sector).Count, 2);
    EXPECT_TRUE(View(1).KindEnabled(tessary::Wall));
    ASSERT_FALSE(View(1).Log().empty());
    EXPECT_NE(View(1).Log().back().find("wrong size"), std::string::npos) << View(1).Log().back();
}

TEST_F(PanelLoading, ANewMapShowsTheSameIndexOrRecordZeroWithTheSelectionBackAndTheFocusKept) {
    struct Case {
        int sprites;        // in the new map
        const char* shown;  // the index then shown
    };
    // The index kept is the one shown, not the one typed: after the map of 3, "4" shows 2.
    const Case cases[] = {{8, "4"}, {3, "0"}, {5, "2"}};
    // Among 8 sprites index 4 still exists and is kept. Among 3 it is past the last index, so
    // record 0 is shown. Typing 4 there stops at 2, and 2 exists among the 5 of the last map.
    LoadMap(1, testmap::MapWith(1, 1, 6), "first.map");
    View(1).ClickKind(tessary::Sprite);
    View(1).TypeIndex("4");
    View(1).DragSelection(RecordArea::Extra, 6, 8);
    View(1).TypeIndex("4");  // the focus is in the spin edit again
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        View(1).TypeIndex("4");
        const testmap::MapRecipe recipe = testmap::MapWith(1, 1, c.sprites, 0x50);
        LoadMap(1, recipe, "next" + std::to_string(n++) + ".map");
        EXPECT_EQ(View(1).IndexText(), c.shown);
        EXPECT_EQ(View(1).IndexMaximum(), c.sprites - 1);
        const auto& record = recipe.records.at(testmap::kSprite).at(std::stoul(c.shown));
        EXPECT_EQ(View(1).Box(RecordArea::Base).text, PlainCells(record.base));
        EXPECT_EQ(View(1).Focus(), std::nullopt) << "a load moves no focus";
        // A load remembers the Base box, with the selection last made.
        EXPECT_EQ(Memory(1).LastHexBox, RecordArea::Base);
        // The drag was made in the Extra box, yet the same characters, 6 to 8, are now selected in
        // the Base box. A cell takes three characters with its blank, so start 6 is byte 6 / 3 =
        // 2, whose decimal value the inspector gives.
        const tessary::TextSelection selection = View(1).Box(RecordArea::Base).selection;
        EXPECT_EQ(selection.Start(), 6);
        EXPECT_EQ(selection.Length(), 2);
        EXPECT_EQ(View(1).SelectionInfo().at(2), std::to_string(record.base.at(2)));
        EXPECT_FALSE(Updating());
    }
}

TEST_F(PanelLoading, ANewMapWithoutTheShownKindEmptiesTheBoxesAndTheOtherPanelsRedCells) {
    // The two maps differ only in byte 0 of wall 0. XOR with 0xFF changes that byte whatever its
    // value, so the panels are sure to have a difference to mark.
    const testmap::MapRecipe walls = testmap::MapWith(1, 2, 0);
    testmap::MapRecipe other = walls;
    other.records.at(testmap::kWall).at(0).base.at(0) ^= 0xFF;
    LoadMap(1, walls, "walls.map");
    LoadMap(2, other, "other.map");
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
    }
    // Without this the last check would pass even if no cell had ever been marked.
    ASSERT_TRUE(View(2).Box(RecordArea::Base).rich);

    LoadMap(1, testmap::MapWith(1, 0, 1), "no-walls.map");
    EXPECT_EQ(Store(1).SelectedKind, tessary::NoKind);
    EXPECT_TRUE(View(1).Box(RecordArea::Base).text.empty());
    EXPECT_TRUE(View(1).Box(RecordArea::Extra).text.empty());
    EXPECT_FALSE(View(1).IndexEnabled());
    EXPECT_FALSE(View(1).KindChecked(tessary::Wall));
    EXPECT_EQ(View(1).SelectionInfo().at(0), "");
    EXPECT_FALSE(View(2).Box(RecordArea::Base).rich) << "nothing left to compare with";
}

TEST_F(PanelLoading, ReloadReadsTheChangedFileOrRedrawsWhenItIsRefused) {
    const std::string path = LoadMap(1, testmap::MapWith(2, 2, 2), "changing.map");
    View(1).ClickKind(tessary::Sector);
    // The counts stay the same, so it is the bytes in the box that show the file was read again.
    const testmap::MapRecipe changed = testmap::MapWith(2, 2, 2, 0x70);
    const std::string again = testmap::WriteTempFile("changing.map", testmap::WriteMap(changed));
    ASSERT_EQ(again, path);
    // The dialog now names another file; Reload has to read the one last loaded and put its name
    // back.
    View(1).SetDialogFileName("elsewhere.map");

    Controller(1).Reload();
    EXPECT_EQ(View(1).DialogFileName(), path);
    EXPECT_EQ(View(1).Box(RecordArea::Base).text,
              PlainCells(changed.records.at(testmap::kSector).at(0).base));

    std::filesystem::resize_file(path, 12);
    // Cleared so that the journal holds the second Reload alone. The comparison is exact: one
    // write to each box of panel 1, and no entry from panel 2.
    journal_.clear();
    Controller(1).Reload();
    EXPECT_EQ(View(1).Box(RecordArea::Base).text,
              PlainCells(changed.records.at(testmap::kSector).at(0).base));
    const std::vector<std::string> redrawn = {"panel 1: text Base", "panel 1: text Extra"};
    EXPECT_EQ(journal_, redrawn);
}

}  // namespace
}  // namespace testview
