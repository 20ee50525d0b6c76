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
#include "map_editor.h"
#include "room_maps.h"
#include "two_panels.h"

namespace testview {
namespace {

using tessary::ObjectKind;
using tessary::RecordArea;
using tessary::SearchDirection;

// The list's window with no toolkit: what the controller last told it.
class FakeChangeList : public tessary::ChangeListPort {
  public:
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

// Map A: the room with its pillar and three sprites. Map B: revised once, wall 2 retextured,
// sprite 0 gone, sprite 1 turned (now sprite 0), sprite 2 moved up to 1, a sprite added.
testmap::MapRecipe RoomA() {
    testmap::MapRecipe recipe = testmap::RoomWithPillar();
    testmap::AddSprite(recipe, 512, 512, 0);
    testmap::AddSprite(recipe, 1500, 500, 0);
    testmap::AddSprite(recipe, 300, 1800, 0);
    return recipe;
}

testmap::MapRecipe RoomB() {
    testmap::MapRecipe recipe = RoomA();
    recipe.revisions = 8;
    testmap::Set(recipe, testmap::kWall, 2, "picnum", 201);
    testmap::Set(recipe, testmap::kSprite, 1, "ang", 512);
    testmap::EraseRecord(recipe, testmap::kSprite, 0);
    testmap::AddSprite(recipe, 1700, 1700, 1024);
    return recipe;
}

using Shown = std::pair<ObjectKind, int>;
constexpr Shown kNone{tessary::NoKind, -1};

class ChangeList : public TwoPanels {
  protected:
    void LoadRooms() {
        LoadMap(1, RoomA(), "a.map");
        LoadMap(2, RoomB(), "b.map");
    }

    Shown ShownIn(int panel) {
        const ObjectKind kind = Store(panel).SelectedKind;
        return {kind, kind == tessary::NoKind ? -1 : Store(panel).Table(kind).CurrentIndex};
    }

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
        if (ShownIn(1).first == tessary::NoKind || ShownIn(1).first != ShownIn(2).first) {
            return;
        }
        const bool extras = HasExtra(1) && HasExtra(2);
        for (int panel : {1, 2}) {
            SCOPED_TRACE("panel " + std::to_string(panel));
            const FakeHexBox& base = View(panel).Box(RecordArea::Base);
            ASSERT_TRUE(base.rich);
            EXPECT_EQ(base.redCells, testrtf::Differences(Bytes(panel, RecordArea::Base),
                                                          Bytes(3 - panel, RecordArea::Base)));
            const FakeHexBox& extra = View(panel).Box(RecordArea::Extra);
            EXPECT_EQ(extra.rich, extras);
            if (extras) {
                EXPECT_EQ(extra.redCells,
                          testrtf::Differences(Bytes(panel, RecordArea::Extra),
                                               Bytes(3 - panel, RecordArea::Extra)));
            } else if (HasExtra(panel)) {
                EXPECT_EQ(extra.text, PlainCells(Bytes(panel, RecordArea::Extra)));
            } else {
                EXPECT_EQ(extra.text, "-1");
            }
        }
    }

    FakeChangeList window_;
    tessary::ChangeListController& changes_ = Changes();
};

// The report --diff --moves writes for the two rooms, line by line, with what each line shows.
struct ListedLine {
    const char* text;
    Shown panel1;  // what a click on it leaves each panel showing, after a click on each line
    Shown panel2;  // before it
    const char* status;
};

const std::vector<ListedLine>& RoomLines() {
    static const std::vector<ListedLine> lines = {
        {"MapRevisions: 7 -> 8", kNone, kNone, ""},
        {"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged", kNone, kNone, ""},
        {"wall: 1 changed, 0 deleted, 0 inserted, 0 moved, 7 unchanged", kNone, kNone, ""},
        {"wall 2: picnum 200 -> 201", {tessary::Wall, 2}, {tessary::Wall, 2}, ""},
        {"sprite: 1 changed, 1 deleted, 1 inserted, 1 moved, 0 unchanged",
         {tessary::Wall, 2},
         {tessary::Wall, 2},
         ""},
        {"sprite A 1 = B 0: ang 0 -> 512", {tessary::Sprite, 1}, {tessary::Sprite, 0}, ""},
        // A record without partner shows in its own panel; the other panel stays.
        {"sprite A 0: deleted",
         {tessary::Sprite, 0},
         {tessary::Sprite, 0},
         "sprite A 0 has no partner in B"},
        {"sprite B 2: inserted",
         {tessary::Sprite, 0},
         {tessary::Sprite, 2},
         "sprite B 2 has no partner in A"},
        {"sprite A 2 = B 1, moved by -1", {tessary::Sprite, 2}, {tessary::Sprite, 1}, ""},
    };
    return lines;
}

TEST_F(ChangeList, ShowsTheMatchedDiffAsDiffWritesIt) {
    LoadRooms();
    changes_.Attach(&window_);
    std::vector<std::string> expected;
    for (const ListedLine& line : RoomLines()) {
        expected.emplace_back(line.text);
    }
    EXPECT_EQ(window_.lines, expected);
    EXPECT_EQ(window_.selected, -1);
}

TEST_F(ChangeList, IsEmptyUntilBothPanelsHoldAMapAndRebuiltOnEachLoad) {
    changes_.Attach(&window_);
    EXPECT_TRUE(window_.lines.empty());
    LoadMap(1, RoomA(), "a.map");
    EXPECT_TRUE(window_.lines.empty()) << "one map alone has nothing to compare";
    LoadMap(2, RoomB(), "b.map");
    EXPECT_EQ(window_.lines.size(), RoomLines().size());

    // Panel 2 reloads the same rooms: nothing changed.
    LoadMap(2, RoomA(), "same.map");
    const std::vector<std::string> alike = {
        "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged",
        "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 8 unchanged",
        "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
    };
    EXPECT_EQ(window_.lines, alike);
    const int rebuilds = window_.rebuilds;
    Controller(2).Reload();
    EXPECT_EQ(window_.rebuilds, rebuilds + 1) << "a reload rebuilds the list too";

    // Closed, the list is built when next needed: F3 steps by the maps loaded since.
    changes_.Attach(nullptr);
    LoadMap(2, RoomB(), "b.map");
    ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
    EXPECT_EQ(ShownIn(1), Shown(tessary::Wall, 2));
}

TEST_F(ChangeList, AClickOnEachKindOfLineShowsItsRecords) {
    LoadRooms();
    changes_.Attach(&window_);
    const std::vector<ListedLine>& lines = RoomLines();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const ListedLine& line = lines[at];
        SCOPED_TRACE(line.text);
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
        SCOPED_TRACE(testing::Message() << "forward to " << panel1.second << "/" << panel2.second);
        changes_.StepFrom(Controller(1), SearchDirection::Forward);
        EXPECT_EQ(ShownIn(1), panel1);
        EXPECT_EQ(ShownIn(2), panel2);
        EXPECT_EQ(View(1).Focus(), focus) << "the focus stays where F3 was pressed";
        ExpectBoxesCompareWhatIsShown();
    }
    EXPECT_EQ(View(1).Beeps(), 0);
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
        changes_.StepFrom(Controller(2), SearchDirection::Backward);
        EXPECT_EQ(window_.selected, step.line);
        EXPECT_EQ(ShownIn(1), step.panel1);
        EXPECT_EQ(ShownIn(2), step.panel2);
        ExpectBoxesCompareWhatIsShown();
    }
    EXPECT_EQ(ShownIn(1), Shown(tessary::Wall, 2));
    EXPECT_EQ(ShownIn(2), Shown(tessary::Wall, 2));
    changes_.StepFrom(Controller(2), SearchDirection::Backward);
    EXPECT_EQ(ShownIn(1), Shown(tessary::Wall, 2)) << "nothing is before the first line";
    EXPECT_EQ(View(2).Beeps(), 1);
}

TEST_F(ChangeList, F3GoesOnFromTheRecordsShownWhenNoLineNamesThem) {
    LoadRooms();
    // Wall 5 is unchanged: the next line past it is the first of the sprites, the one before
    // it wall 2.
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
        View(panel).TypeIndex("5");
    }
    ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
    EXPECT_EQ(ShownIn(1), Shown(tessary::Sprite, 1));
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
        View(panel).TypeIndex("5");
    }
    ASSERT_TRUE(changes_.Step(SearchDirection::Backward));
    EXPECT_EQ(ShownIn(1), Shown(tessary::Wall, 2));
}

// A step between two pairs whose extra records differ: one gained or lost, with the pair before
// it both holding one that differs.
struct ExtraCase {
    const char* name;
    int record;    // the sprite that gains or loses its extra record in B
    bool byIndex;  // Ctrl+F3 pressed in panel 1 rather than F3
};

TEST_F(ChangeList, AfterAStepBothBoxesCompareTheRecordsShownWithNoStaleRed) {
    const ExtraCase cases[] = {
        {"an extra record gained, F3", 1, false},
        {"an extra record lost, F3", 2, false},
        {"an extra record gained, Ctrl+F3", 1, true},
        {"an extra record lost, Ctrl+F3", 2, true},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testmap::MapRecipe a = testmap::MapWith(3, 3, 3);
        testmap::MapRecipe b = a;
        b.records.at(testmap::kSprite).at(0).extra.at(5) ^= 0x80;
        // MapWith gives record i an extra record when i is even, of bytes 0x10 + 2i on.
        const auto seed = static_cast<std::uint8_t>(0x10 + c.record);
        const auto extraSeed = static_cast<std::uint8_t>(0x10 + 2 * c.record);
        b.records.at(testmap::kSprite).at(static_cast<std::size_t>(c.record)) =
            testmap::MakeRecord(testmap::kSprite, seed,
                                static_cast<std::int16_t>(c.record == 1 ? 1 : -1), extraSeed, 56);
        LoadMap(1, a, "extra-a.map");
        LoadMap(2, b, "extra-b.map");
        for (int panel : {1, 2}) {
            View(panel).ClickKind(tessary::Sprite);
            View(panel).TypeIndex("0");
        }
        ASSERT_TRUE(View(2).Box(RecordArea::Extra).rich) << "sprite 0's extra records compare";
        if (c.byIndex) {
            Controller(1).StepToDifference(SearchDirection::Forward);
        } else {
            ASSERT_TRUE(changes_.Step(SearchDirection::Forward));
        }
        ASSERT_EQ(ShownIn(1), Shown(tessary::Sprite, c.record));
        ASSERT_EQ(ShownIn(2), Shown(tessary::Sprite, c.record));
        ExpectBoxesCompareWhatIsShown();
    }
}

}  // namespace
}  // namespace testview
