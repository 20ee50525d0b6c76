// The change list: the matched diff of panel 1's map to panel 2's as --diff writes it, a click
// on a line and F3 taking both panels to its records, and both hex boxes comparing what they
// then show.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "controller/change_list_controller.h"
#include "controller/change_list_port.h"
#include "map/record_view.h"
#include "two_panels.h"
#include "worked_changes.h"

namespace testview {
namespace {

using tessary::ObjectKind;
using tessary::RecordArea;
using tessary::SearchDirection;

// The list's window with no toolkit: what the controller last told it.
class FakeChangeList : public tessary::ChangeListPort {
  public:
    // Each refill drops the selection, so a selection seen afterwards was made by the controller
    // after it filled the list.
    void ShowLines(const std::vector<std::string>& shown) override {
        lines = shown;
        selected = -1;
        ++rebuilds;
    }
    void SelectLine(int line) override { selected = line; }
    void SetStatusText(std::string_view text) override { status = text; }

    std::vector<std::string> lines;
    int selected = -1;
    std::string status;
    int rebuilds = 0;
};

using Shown = testmap::ShownRecord;

class ChangeList : public TwoPanels {
  protected:
    void LoadRooms() {
        LoadMap(1, testmap::ChangeRoomA(), "a.map");
        LoadMap(2, testmap::ChangeRoomB(), "b.map");
    }

    // Reads the panel's store, not its controls. With no kind selected the index is -1 and no
    // table is asked for, so callers must rule out that case before they use the index to reach a
    // record.
    Shown ShownIn(int panel) {
        const ObjectKind kind = Store(panel).SelectedKind;
        return {kind, kind == tessary::NoKind ? -1 : Store(panel).Table(kind).CurrentIndex};
    }

    // The bytes of the record the panel shows, cut to the sizes its own table gives for the kind.
    // A record must be shown: an index of -1 becomes a huge size_t and at() throws. The span looks
    // into the store's slot, so use it before the panel loads again.
    std::span<const std::uint8_t> Bytes(int panel, RecordArea area) {
        const auto [kind, index] = ShownIn(panel);
        const tessary::RecordSlot& slot =
            Store(panel).Records(kind).Slots.at(static_cast<std::size_t>(index));
        const tessary::KindTable& table = Store(panel).Table(kind);
        return area == RecordArea::Base
                   ? std::span<const std::uint8_t>(slot.Base).first(table.BaseSize)
                   : std::span<const std::uint8_t>(slot.Extra).first(table.ExtraSize);
    }

    bool HasExtra(int panel) {
        const auto [kind, index] = ShownIn(panel);
        return tessary::HasExtraRecord(
            Store(panel).Records(kind).Slots.at(static_cast<std::size_t>(index)),
            Store(panel).Table(kind).BaseSize);
    }

    // Both panels' boxes compare the two records they show now: red where those differ, or
    // plain extra bytes when not both have an extra record.
    void ExpectBoxesCompareWhatIsShown() {
        // Panels on different kinds, or with nothing selected, have no pair of records to compare,
        // so the helper passes without checking anything.
        if (ShownIn(1).kind == tessary::NoKind || ShownIn(1).kind != ShownIn(2).kind) {
            return;
        }
        // One missing extra record turns off the comparison in both extra boxes, so this is worked
        // out once for the pair and not for each panel.
        const bool extras = HasExtra(1) && HasExtra(2);
        for (int panel : {1, 2}) {
            SCOPED_TRACE("panel " + std::to_string(panel));
            const FakeHexBox& base = View(panel).Box(RecordArea::Base);
            // Red cells are read only from a document, so a plain box ends the helper here instead
            // of failing again on its empty list of cells.
            ASSERT_TRUE(base.rich);
            // 3 - panel is the other panel: 2 for panel 1, and 1 for panel 2.
            EXPECT_EQ(base.redCells, testrtf::Differences(Bytes(panel, RecordArea::Base),
                                                          Bytes(3 - panel, RecordArea::Base)));
            const FakeHexBox& extra = View(panel).Box(RecordArea::Extra);
            EXPECT_EQ(extra.rich, extras);
            if (extras) {
                EXPECT_EQ(extra.redCells,
                          testrtf::Differences(Bytes(panel, RecordArea::Extra),
                                               Bytes(3 - panel, RecordArea::Extra)));
            } else if (HasExtra(panel)) {
                // This panel alone has an extra record: its bytes must be shown, but as plain text
                // with no red left from an earlier pair.
                EXPECT_EQ(extra.text, PlainCells(Bytes(panel, RecordArea::Extra)));
            } else {
                EXPECT_EQ(extra.text, "-1");
            }
        }
    }

    FakeChangeList window_;
    tessary::ChangeListController& changes_ = Changes();
};

// The maps are loaded before the window is attached, so attaching alone must fill the list, and
// must leave no line selected.
TEST_F(ChangeList, ShowsTheMatchedDiffAsDiffWritesIt) {
    LoadRooms();
    changes_.Attach(&window_);
    std::vector<std::string> expected;
    for (const testmap::WorkedChangeLine& line : testmap::WorkedChangeLines()) {
        expected.emplace_back(line.text);
    }
    EXPECT_EQ(window_.lines, expected);
    EXPECT_EQ(window_.selected, -1);
}

// Here the window is attached first, so the list has to follow the loads by itself.
TEST_F(ChangeList, IsEmptyUntilBothPanelsHoldAMapAndRebuiltOnEachLoad) {
    changes_.Attach(&window_);
    EXPECT_TRUE(window_.lines.empty());
    LoadMap(1, testmap::ChangeRoomA(), "a.map");
    EXPECT_TRUE(window_.lines.empty()) << "one map alone has nothing to compare";
    LoadMap(2, testmap::ChangeRoomB(), "b.map");
    EXPECT_EQ(window_.lines.size(), testmap::WorkedChangeLines().size());

    // Panel 2 reloads the same rooms: nothing changed.
    LoadMap(2, testmap::ChangeRoomA(), "same.map");
    // Two like maps leave only the summary line of each kind, with every record counted as
    // unchanged: 1 sector, 8 walls and 3 sprites.
    const std::vector<std::string> alike = {
        "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged",
        "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 8 unchanged",
        "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
    };
    EXPECT_EQ(window_.lines, alike);
    // The count is taken just before the reload, so the check below asks for exactly one more
    // rebuild. The lines themselves would be the same with or without it.
    const int rebuilds = window_.rebuilds;
    Controller(2).Reload();
    EXPECT_EQ(window_.rebuilds, rebuilds + 1) << "a reload rebuilds the list too";

    // Closed, the list is built when next needed: F3 steps by the maps loaded since.
    changes_.Attach(nullptr);
    // The list last shown was of two like maps and names no record. A step that still used it
    // could not reach wall 2, so success proves that the list was built anew.
    LoadMap(2, testmap::ChangeRoomB(), "b.map");
    ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
    EXPECT_EQ(ShownIn(1), (Shown{tessary::Wall, 2}));
}

// Nothing is reloaded between clicks, so the panels carry their records from line to line. Where a
// line leaves a panel alone, the record expected there comes from an earlier click, which is why
// the lines must be taken in order.
TEST_F(ChangeList, AClickOnEachKindOfLineShowsItsRecords) {
    LoadRooms();
    changes_.Attach(&window_);
    const std::vector<testmap::WorkedChangeLine>& lines = testmap::WorkedChangeLines();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const testmap::WorkedChangeLine& line = lines[at];
        SCOPED_TRACE(line.text);
        // A marker no line is expected to give: without it, a status left by the click before
        // could pass for this one's.
        window_.status = "before";
        changes_.ClickLine(static_cast<int>(at));
        EXPECT_EQ(ShownIn(1), line.panel1);
        EXPECT_EQ(ShownIn(2), line.panel2);
        EXPECT_EQ(window_.selected, static_cast<int>(at));
        EXPECT_EQ(window_.status, line.status);
        ExpectBoxesCompareWhatIsShown();
    }
}

TEST_F(ChangeList, F3StepsThroughTheLinesThatNameRecordsAndBeepsAtBothEnds) {
    LoadRooms();
    changes_.Attach(&window_);
    // Puts the focus in panel 1's base box, so that the steps below have a focus to keep while
    // they change the records in both panels.
    View(1).DragSelection(RecordArea::Base, 0, 2);
    const auto focus = View(1).Focus();
    // Every line naming records, in the list's order, with what both panels then show.
    const std::vector<std::pair<Shown, Shown>> walk = {
        {{tessary::Wall, 2}, {tessary::Wall, 2}},     {{tessary::Sprite, 1}, {tessary::Sprite, 0}},
        {{tessary::Sprite, 0}, {tessary::Sprite, 0}},  // deleted: panel 2 stays
        {{tessary::Sprite, 0}, {tessary::Sprite, 2}},  // inserted: panel 1 stays
        {{tessary::Sprite, 2}, {tessary::Sprite, 1}},
    };
    for (const auto& [panel1, panel2] : walk) {
        SCOPED_TRACE(testing::Message() << "forward to " << panel1.index << "/" << panel2.index);
        changes_.StepFrom(Controller(1), SearchDirection::Forward);
        EXPECT_EQ(ShownIn(1), panel1);
        EXPECT_EQ(ShownIn(2), panel2);
        EXPECT_EQ(View(1).Focus(), focus) << "the focus stays where F3 was pressed";
        ExpectBoxesCompareWhatIsShown();
    }
    // None of the five steps above may beep; only the sixth, which finds no line to go to, does.
    EXPECT_EQ(View(1).Beeps(), 0);
    // At the end of the list the step must not wrap round to the first line: both panels keep
    // their records and the panel where F3 was pressed beeps.
    changes_.StepFrom(Controller(1), SearchDirection::Forward);
    EXPECT_EQ(ShownIn(1), walk.back().first) << "nothing is past the last line";
    EXPECT_EQ(ShownIn(2), walk.back().second);
    EXPECT_EQ(View(1).Beeps(), 1);

    // Backwards a panel left alone keeps the record the later line showed.
    struct Back {
        int line;
        Shown panel1;
        Shown panel2;
    };
    const Back back[] = {
        {7, {tessary::Sprite, 2}, {tessary::Sprite, 2}},
        {6, {tessary::Sprite, 0}, {tessary::Sprite, 2}},
        {5, {tessary::Sprite, 1}, {tessary::Sprite, 0}},
        {3, {tessary::Wall, 2}, {tessary::Wall, 2}},
    };
    for (const Back& step : back) {
        SCOPED_TRACE(testing::Message() << "back to line " << step.line);
        // These steps are pressed in panel 2, so the beep at the start of the list must be counted
        // there and not in panel 1.
        changes_.StepFrom(Controller(2), SearchDirection::Backward);
        EXPECT_EQ(window_.selected, step.line);
        EXPECT_EQ(ShownIn(1), step.panel1);
        EXPECT_EQ(ShownIn(2), step.panel2);
        ExpectBoxesCompareWhatIsShown();
    }
    EXPECT_EQ(ShownIn(1), (Shown{tessary::Wall, 2}));
    EXPECT_EQ(ShownIn(2), (Shown{tessary::Wall, 2}));
    changes_.StepFrom(Controller(2), SearchDirection::Backward);
    EXPECT_EQ(ShownIn(1), (Shown{tessary::Wall, 2})) << "nothing is before the first line";
    EXPECT_EQ(View(2).Beeps(), 1);
}

// The starting place is taken from the records shown, not from a line selected earlier, since no
// line has been clicked or stepped to when the first step is made.
TEST_F(ChangeList, F3GoesOnFromTheRecordsShownWhenNoLineNamesThem) {
    LoadRooms();
    // Wall 5 is unchanged: the next line past it is the first of the sprites, the one before
    // it wall 2.
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
        View(panel).TypeIndex("5");
    }
    ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
    // The first sprite line pairs panel 1's sprite 1 with panel 2's sprite 0, so panel 1 goes to 1
    // and not to the lowest index.
    EXPECT_EQ(ShownIn(1), (Shown{tessary::Sprite, 1}));
    // The step forward moved both panels to sprites, so wall 5 has to be chosen again before the
    // step backward.
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
        View(panel).TypeIndex("5");
    }
    ASSERT_TRUE(changes_.Step(SearchDirection::Backward));
    EXPECT_EQ(ShownIn(1), (Shown{tessary::Wall, 2}));
}

// Steps from sprite 0, whose extra records differ, to sprite 1, which gains one, and on to
// sprite 2, which loses its own: by the change list (F3) or by index (Ctrl+F3 in panel 1).
TEST_F(ChangeList, AfterAStepBothBoxesCompareTheRecordsShownWithNoStaleRed) {
    // Both ways of stepping must give the same records and boxes. Each pass loads the maps again
    // and returns to sprite 0, so the second does not start where the first ended.
    for (const bool byIndex : {false, true}) {
        SCOPED_TRACE(byIndex ? "Ctrl+F3" : "F3");
        LoadMap(1, testmap::ExtraRecordsA(), "extra-a.map");
        LoadMap(2, testmap::ExtraRecordsB(), "extra-b.map");
        for (int panel : {1, 2}) {
            View(panel).ClickKind(tessary::Sprite);
            View(panel).TypeIndex("0");
        }
        // The case needs a compared extra box to start from: only then could its red cells wrongly
        // outlast the step to sprite 1, where just one side has an extra record.
        ASSERT_TRUE(View(2).Box(RecordArea::Extra).rich) << "sprite 0's extra records compare";
        for (const int sprite : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "to sprite " << sprite);
            if (byIndex) {
                Controller(1).StepToDifference(SearchDirection::Forward);
            } else {
                ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
            }
            // Stops at a wrong record, because the box check below compares whatever is shown and
            // could pass on the wrong pair.
            ASSERT_EQ(ShownIn(1), (Shown{tessary::Sprite, sprite}));
            ASSERT_EQ(ShownIn(2), (Shown{tessary::Sprite, sprite}));
            ExpectBoxesCompareWhatIsShown();
        }
    }
}

}  // namespace
}  // namespace testview
