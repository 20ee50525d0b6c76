// The fields window through a fake window: the rows of the leading panel's kind with both
// panels' values named, red rows, a click selecting a field's bytes, the marks of a hex
// selection, the filter, the find box, and following both panels.
#include <algorithm>
#include <string>
#include <vector>

#include "controller/fields_window_controller.h"
#include "controller/fields_window_port.h"
#include "field_rooms.h"
#include "fields/field_catalogue.h"
#include "two_panels.h"

namespace testview {
namespace {

using tessary::FieldRow;
using tessary::ObjectKind;
using tessary::RecordArea;
using tessary::SearchDirection;
using testmap::kSprite;

// The fields window with no toolkit: what the controller last told it.
class FakeFieldsWindow : public tessary::FieldsWindowPort {
  public:
    void ShowRows(const std::vector<FieldRow>& shown) override {
        rows = shown;
        // New rows start unmarked, and marks gets the length of rows, so MarkedFields can read a
        // mark for each row even before the first MarkRows call.
        marks.assign(rows.size(), false);
    }
    void MarkRows(const std::vector<bool>& marked) override { marks = marked; }
    void SetTitle(std::string_view text) override { title = text; }
    void SetStatusText(std::string_view text) override { status = text; }

    // The row of field in area, by its name and its Bits column; -1 when none shows it.
    [[nodiscard]] int RowOf(std::string_view field, RecordArea area = RecordArea::Base) const {
        // A row has no area of its own to compare, so the area is read off the start of its Bits
        // text, as in "base bits 96-111" or "extra bits 32-41".
        const std::string prefix = area == RecordArea::Base ? "base " : "extra ";
        const auto found = std::ranges::find_if(rows, [&](const FieldRow& row) {
            return row.Field == field && row.Bits.starts_with(prefix);
        });
        // The result counts only the rows now shown, which is the numbering ClickRow takes. It
        // goes stale once the filter, the kind or the leading panel changes the rows.
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    [[nodiscard]] const FieldRow& Row(std::string_view field,
                                      RecordArea area = RecordArea::Base) const {
        // A field that no row shows gives -1, which turns into a huge index in the cast. The
        // checked at() then throws and fails the test instead of reading outside the vector.
        return rows.at(static_cast<std::size_t>(RowOf(field, area)));
    }
    [[nodiscard]] std::vector<std::string> MarkedFields() const {
        std::vector<std::string> marked;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            // The checked access throws if MarkRows ever passed fewer marks than there are rows,
            // so a list of the wrong length cannot pass unnoticed.
            if (marks.at(at)) {
                marked.push_back(rows[at].Field);
            }
        }
        return marked;
    }

    std::vector<FieldRow> rows;
    std::vector<bool> marks;
    std::string title;
    std::string status;
};

using testmap::FieldsRoom;

class FieldsWindow : public TwoPanels {
  protected:
    // Panel 1 holds FieldsRoom(81), panel 2 FieldsRoom(1); both show sprite 0.
    void LoadRooms() {
        LoadMap(1, FieldsRoom(81), "fields1.map");
        LoadMap(2, FieldsRoom(1), "fields2.map");
        // The kind is clicked only after both maps are in, since a kind's button takes no click
        // while its panel holds no records of that kind.
        for (int panel : {1, 2}) {
            View(panel).ClickKind(tessary::Sprite);
        }
    }

    FakeFieldsWindow window_;
    // A reference, so the tests drive the very controller that Fields() hands out and not a copy
    // of it.
    tessary::FieldsWindowController& fields_ = Fields();
};

TEST_F(FieldsWindow, ListsTheBaseThenTheExtraFieldsOfTheShownKindInCatalogueOrder) {
    for (const ObjectKind kind : tessary::kAllKinds) {
        SCOPED_TRACE(std::string(tessary::KindName(kind)));
        LoadRooms();
        // LoadRooms leaves both panels on sprites, so only panel 1, the leading one, is moved to
        // the kind under test. Panel 2 may show another kind, which affects values but not which
        // rows are listed.
        View(1).ClickKind(kind);
        fields_.Attach(&window_);
        std::vector<std::string> expected;
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const tessary::fields::FieldInfo& info : tessary::fields::Catalogue(kind, area)) {
                expected.emplace_back(info.name);
                // The name was appended just above, so the last index of expected is also the row
                // this field must be on. The checked at() throws when the window shows fewer rows
                // than the catalogue has fields.
                const FieldRow& row = window_.rows.at(expected.size() - 1);
                EXPECT_EQ(row.Note, info.rewrittenOnLoad ? "rewritten on load" : "") << info.name;
            }
        }
        std::vector<std::string> names;
        for (const FieldRow& row : window_.rows) {
            names.push_back(row.Field);
        }
        // The loop above looks only at as many rows as the catalogue has. Comparing the whole
        // lists also catches rows too many, as well as a wrong order.
        EXPECT_EQ(names, expected);
        EXPECT_EQ(window_.title, "Fields: panel 1, " + std::string(tessary::KindName(kind)) + " 0");
        // Detached before the next round loads its maps, so that the rows checked there come from
        // a new Attach and not from updates to a window still attached.
        fields_.Attach(nullptr);
    }
}

TEST_F(FieldsWindow, ValuesReadAsADesignerReadsThemAndDifferingRowsAreRed) {
    LoadRooms();
    fields_.Attach(&window_);
    struct Case {
        const char* field;
        const char* bits;
        const char* value1;
        const char* value2;
        bool differs;
    };
    // 81 is 64 + 16 + 1 and reads as three names, while 1 keeps only the lowest bit, named
    // blocking. A value of -1, as in extra, stands alone without a name.
    const Case cases[] = {
        {"cstat", "base bits 96-111", "81 (blocking, wall-aligned, one-sided)", "1 (blocking)",
         true},
        {"type", "base bits 304-319", "201 (cultist with tommy gun)",
         "201 (cultist with tommy gun)", false},
        {"sectnum", "base bits 192-207", "0 (sector of 4 walls)", "0 (sector of 4 walls)", false},
        {"x", "base bits 0-31", "256", "256", false},
        {"extra", "base bits 336-351", "-1", "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldRow& row = window_.Row(c.field);
        EXPECT_EQ(row.Bits, c.bits);
        EXPECT_EQ(row.Value1, c.value1);
        EXPECT_EQ(row.Value2, c.value2);
        EXPECT_EQ(row.Differs, c.differs);
    }
    // Sprite 0 has no extra record: its extra fields have no values, and nothing to differ.
    const FieldRow& txId = window_.Row("txID", RecordArea::Extra);
    // The bits belong to the field and not to the record, so they show even where there is no
    // record to read a value from.
    EXPECT_EQ(txId.Bits, "extra bits 32-41");
    EXPECT_EQ(txId.Value1, "");
    EXPECT_FALSE(txId.Differs);
    // The rooms are built with 81 and 1, and for sprite 0 that number shows in cstat alone. One
    // red row over both areas therefore also proves that no other row is red by mistake.
    EXPECT_EQ(std::ranges::count_if(window_.rows, [](const FieldRow& row) { return row.Differs; }),
              1);
}

TEST_F(FieldsWindow, AReferenceNamesTheRecordItPointsAt) {
    LoadRooms();
    for (int panel : {1, 2}) {
        View(panel).ClickKind(tessary::Wall);
    }
    fields_.Attach(&window_);
    // The number is the wall that point2 refers to, and the words after it describe that wall, not
    // the wall whose record is shown.
    EXPECT_EQ(window_.Row("point2").Value1, "1 (wall of sector 0)");
    // A reference of -1 points at no record, so nothing is named after the number.
    EXPECT_EQ(window_.Row("nextwall").Value2, "-1");
}

TEST_F(FieldsWindow, TheHexCellsTooltipsNameTheValuesAlike) {
    LoadRooms();
    struct Case {
        int panel;
        int byteOffset;
        const char* tip;
    };
    // A byte's first bit is its offset times 8. Byte 12 starts at bit 96, the low half of cstat,
    // and byte 39 at bit 312, the high half of type, yet either half gives the value of the whole
    // field. The other panel's value is added even when it is equal.
    const Case cases[] = {
        {1, 12,
         "sprite base byte 12 (0x0C)\n"
         "cstat, bits 96-111: 81 (blocking, wall-aligned, one-sided) (other panel: 1 (blocking))"},
        {2, 39,
         "sprite base byte 39 (0x27)\n"
         "type, bits 304-319: 201 (cultist with tommy gun) (other panel: 201 (cultist with tommy "
         "gun))"},
        {1, 24,
         "sprite base byte 24 (0x18)\n"
         "sectnum, bits 192-207: 0 (sector of 4 walls) (other panel: 0 (sector of 4 walls))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byteOffset);
        // No fields window is attached in this test: the tooltips come from the panels' own
        // controllers and must work without it.
        EXPECT_EQ(Controller(c.panel).CellToolTip(RecordArea::Base, c.byteOffset), c.tip);
    }
    // With panel 2 on walls, only panel 1's value shows, named in its own map.
    View(2).ClickKind(tessary::Wall);
    EXPECT_EQ(Controller(1).CellToolTip(RecordArea::Base, 38),
              "sprite base byte 38 (0x26)\ntype, bits 304-319: 201 (cultist with tommy gun)");
    EXPECT_EQ(Controller(2).CellToolTip(RecordArea::Base, 0),
              "wall base byte 0 (0x00)\nx, bits 0-31: 0");
}

TEST_F(FieldsWindow, APanelShowingAnotherKindHasNoValues) {
    LoadRooms();
    View(2).ClickKind(tessary::Wall);
    fields_.Attach(&window_);
    for (const FieldRow& row : window_.rows) {
        SCOPED_TRACE(row.Field);
        EXPECT_EQ(row.Value2, "");
        EXPECT_FALSE(row.Differs);
    }
    // The loop above would also pass over an empty list. This line proves that rows are shown and
    // that panel 1 keeps its values while panel 2 has none.
    EXPECT_EQ(window_.Row("type").Value1, "201 (cultist with tommy gun)");
}

TEST_F(FieldsWindow, RowsFollowLoadsIndexStepsAndTheLeadingPanel) {
    // Attached before any map is loaded, so every row checked below got there by an update after
    // Attach, not by Attach itself.
    fields_.Attach(&window_);
    EXPECT_TRUE(window_.rows.empty()) << "no panel shows a record";
    EXPECT_EQ(window_.title, "Fields: panel 1");
    LoadRooms();
    EXPECT_EQ(window_.Row("type").Value1, "201 (cultist with tommy gun)");

    // Only panel 1 steps, so sprite 1 is now compared with panel 2's sprite 0. The rows compare
    // the records shown, whatever their indexes.
    View(1).TypeIndex("1");
    EXPECT_EQ(window_.title, "Fields: panel 1, sprite 1");
    EXPECT_EQ(window_.Row("type").Value1, "0 (decoration)");
    EXPECT_EQ(window_.Row("txID", RecordArea::Extra).Value1, "7");
    EXPECT_EQ(window_.Row("type").Value2, "201 (cultist with tommy gun)");
    EXPECT_TRUE(window_.Row("type").Differs);

    // Panel 2 loads a map whose sprite 0 is no cultist.
    testmap::MapRecipe other = FieldsRoom(1);
    // Type 0 is what panel 1's sprite 1 has as well, so the load must both change the second value
    // and clear the red row.
    testmap::Set(other, kSprite, 0, "type", 0);
    LoadMap(2, other, "other.map");
    EXPECT_EQ(window_.Row("type").Value2, "0 (decoration)");
    EXPECT_FALSE(window_.Row("type").Differs);

    // The focus goes to panel 2, which shows walls.
    View(2).ClickKind(tessary::Wall);
    // The kind of the leading panel decides which rows there are, so the sprite fields give way to
    // wall fields: point2 appears and statnum goes.
    fields_.SetLeadingPanel(2);
    EXPECT_EQ(window_.title, "Fields: panel 2, wall 0");
    EXPECT_GE(window_.RowOf("point2"), 0);
    EXPECT_EQ(window_.RowOf("statnum"), -1);
    // The value columns stay tied to panels 1 and 2 and do not swap when panel 2 leads.
    EXPECT_EQ(window_.Row("point2").Value1, "") << "panel 1 shows sprites";
}

TEST_F(FieldsWindow, AClickOnARowSelectsTheFieldsBytesInTheLeadingPanel) {
    LoadRooms();
    fields_.Attach(&window_);
    struct Case {
        const char* field;
        RecordArea area;
        int index;  // the sprite panel 1 shows
        tessary::TextSelection selected;
        const char* offsetRow;
    };
    // A byte takes three characters of a hex box, two digits and a space, so byte n starts at 3n
    // and its digits end at 3n + 2. For cstat, bytes 12 and 13 give 36 to 41. A field that covers
    // only part of a byte still selects the whole byte, as state does.
    const Case cases[] = {
        // cstat is bytes 12 and 13, type bytes 38 and 39.
        {"cstat", RecordArea::Base, 0, {36, 41}, "Offs: 12 (0x0C) Len: 2 (0x02) "},
        {"type", RecordArea::Base, 0, {114, 119}, "Offs: 38 (0x26) Len: 2 (0x02) "},
        // txID is bits 32-41 of the extra record: bytes 4 and 5.
        {"txID", RecordArea::Extra, 1, {12, 17}, "Offs: 4 (0x04) Len: 2 (0x02) "},
        // state is bit 14, in byte 1 alone.
        {"state", RecordArea::Extra, 1, {3, 5}, "Offs: 1 (0x01) Len: 1 (0x01) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        View(1).TypeIndex(std::to_string(c.index));
        fields_.ClickRow(window_.RowOf(c.field, c.area));
        EXPECT_EQ(View(1).Box(c.area).selection, c.selected);
        EXPECT_EQ(View(1).SelectionInfo()[0], c.offsetRow);
        // The click must be remembered like a selection made by hand, with its box, start and
        // length, because an index change puts the selection back from this memory.
        EXPECT_EQ(Memory(1).LastHexBox, c.area);
        EXPECT_EQ(Memory(1).SelStart, c.selected.Start());
        EXPECT_EQ(Memory(1).SelLength, c.selected.Length());
        EXPECT_EQ(window_.marks.at(static_cast<std::size_t>(window_.RowOf(c.field, c.area))), true);
        EXPECT_EQ(View(2).SelectionInfo()[0], "") << "panel 2 is not the leading panel";
    }

    // Sprite 0 has no extra record: nothing is selected and the status says why.
    View(1).TypeIndex("0");
    // Held by value, so the comparison after the click is with the state before it.
    const tessary::SelectionMemoryEntry before = Memory(1);
    fields_.ClickRow(window_.RowOf("txID", RecordArea::Extra));
    EXPECT_EQ(window_.status, "sprite 0 has no extra record");
    EXPECT_EQ(Memory(1).LastHexBox, before.LastHexBox);
    EXPECT_EQ(Memory(1).SelStart, before.SelStart);
}

TEST_F(FieldsWindow, TheSelectionRemembersAClickedFieldAcrossSteps) {
    LoadRooms();
    fields_.Attach(&window_);
    fields_.ClickRow(window_.RowOf("type"));
    // The step refills the hex boxes with sprite 2's bytes. The remembered selection is laid over
    // them again, and that in turn must mark the row of type.
    View(1).TypeIndex("2");
    EXPECT_EQ(View(1).Box(RecordArea::Base).selection, (tessary::TextSelection{114, 119}));
    EXPECT_EQ(window_.MarkedFields(), std::vector<std::string>{"type"});
}

TEST_F(FieldsWindow, SelectingBytesMarksTheRowsWhoseBitsTheyTouch) {
    LoadRooms();
    // Sprite 1 has an extra record, which the last case needs. Sprite 0 has none.
    View(1).TypeIndex("1");
    fields_.Attach(&window_);
    struct Case {
        RecordArea area;
        int anchor;
        int caret;
        std::vector<std::string> marked;
    };
    // Dividing a text position by three gives its byte. A drag from 44 back to 39 covers bytes 14
    // and 13, which are bits 104-119, and cstat ends at bit 111. Extra byte 1 is bits 8-15, where
    // state is bit 14 and so has a neighbour on either side.
    const std::vector<Case> cases = {
        // Bytes 12 and 13.
        {RecordArea::Base, 36, 41, {"cstat"}},
        // Byte 13 to byte 14, selected backwards: cstat's high byte and picnum's low one.
        {RecordArea::Base, 44, 39, {"cstat", "picnum"}},
        // Extra byte 1 holds the top of reference, state and the bottom of busy.
        {RecordArea::Extra, 3, 5, {"reference", "state", "busy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << "-" << c.caret);
        View(1).DragSelection(c.area, c.anchor, c.caret);
        // The names come in row order, not in the order of selection. Comparing the whole list
        // also shows that the marks of the case before are gone.
        EXPECT_EQ(window_.MarkedFields(), c.marked);
    }
    // A selection in panel 2, not the leading panel, marks nothing new.
    View(2).DragSelection(RecordArea::Base, 0, 2);
    // Byte 0 of the base record belongs to x, so a mark on x, or the loss of these three, would
    // show that panel 2's selection got through.
    EXPECT_EQ(window_.MarkedFields(), (std::vector<std::string>{"reference", "state", "busy"}));
}

TEST_F(FieldsWindow, TheFilterKeepsRowsWhoseNameOrAliasHoldsItsText) {
    LoadRooms();
    fields_.Attach(&window_);
    const std::size_t all = window_.rows.size();
    struct Case {
        const char* text;
        std::vector<std::string> kept;
    };
    // Upper case finds a lower-case name, so case does not count. A text that nothing holds leaves
    // an empty list and not the full one.
    const std::vector<Case> cases = {
        {"PICNUM", {"picnum"}},
        {"rrut", {"interruptible"}},  // by its alias, Interrutable
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fields_.SetFilter(c.text);
        std::vector<std::string> names;
        for (const FieldRow& row : window_.rows) {
            names.push_back(row.Field);
        }
        EXPECT_EQ(names, c.kept);
    }
    // A click counts the rows the filter kept.
    fields_.SetFilter("type");
    // Row 1 is type's place among the kept rows only. The click below must select 114 to 119, its
    // bytes 38 and 39, which shows that the number is looked up in the filtered list.
    ASSERT_EQ(window_.rows.at(1).Field, "type");
    fields_.ClickRow(1);
    EXPECT_EQ(View(1).Box(RecordArea::Base).selection, (tessary::TextSelection{114, 119}));
    fields_.SetFilter("");
    EXPECT_EQ(window_.rows.size(), all);
}

TEST_F(FieldsWindow, FindStepsTheLeadingPanelWhereTheExpressionHolds) {
    LoadRooms();
    fields_.Attach(&window_);
    struct Step {
        const char* expression;
        SearchDirection direction;
        int index;  // where panel 1 is afterwards
        const char* status;
    };
    // Each step starts where the one before left panel 1, so their order matters. Sprites 0 and 2
    // are of type 201 and sprite 1 has txID 7. The search leaves out the current record, so the
    // first step goes from 0 to 2, and it stops at either end without wrapping round.
    const Step steps[] = {
        {"type == 201", SearchDirection::Forward, 2, "Found sprite 2"},
        {"type == 201", SearchDirection::Forward, 2, "No sprite after 2 where it holds"},
        {"type == 201", SearchDirection::Backward, 0, "Found sprite 0"},
        {"type == 201", SearchDirection::Backward, 0, "No sprite before 0 where it holds"},
        {"txID > 5", SearchDirection::Forward, 1, "Found sprite 1"},
        {"cstat & 64 || type == 201", SearchDirection::Forward, 2, "Found sprite 2"},
        // A bad expression moves nothing and says where it goes wrong.
        {"type = 201", SearchDirection::Backward, 2, "Column 5: unexpected '=': equality is '=='"},
        {"", SearchDirection::Backward, 2, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expression);
        fields_.Find(step.expression, step.direction);
        EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, step.index);
        EXPECT_EQ(View(1).IndexText(), std::to_string(step.index));
        if (step.status != nullptr) {
            EXPECT_EQ(window_.status, step.status);
        } else {
            // A null status marks the empty expression, for which only the column is fixed and not
            // the wording.
            EXPECT_TRUE(window_.status.starts_with("Column 0: ")) << window_.status;
        }
    }
    EXPECT_EQ(window_.title, "Fields: panel 1, sprite 2");
    EXPECT_EQ(Store(2).Table(tessary::Sprite).CurrentIndex, 0) << "panel 2 stays";
}

TEST_F(FieldsWindow, FindSearchesTheLeadingPanelsMap) {
    LoadRooms();
    testmap::MapRecipe other = FieldsRoom(1);
    // In panel 1's map the first match after sprite 0 is sprite 2. With sprite 1 also of type 201
    // in panel 2's map, ending on 1 proves which map was searched.
    testmap::Set(other, kSprite, 1, "type", 201);
    LoadMap(2, other, "other.map");
    fields_.Attach(&window_);
    fields_.SetLeadingPanel(2);
    fields_.Find("type == 201", SearchDirection::Forward);
    EXPECT_EQ(Store(2).Table(tessary::Sprite).CurrentIndex, 1);
    EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, 0);
    EXPECT_EQ(window_.status, "Found sprite 1");
}

TEST_F(FieldsWindow, FindWithoutARecordSaysSo) {
    fields_.Attach(&window_);
    // The expression is a valid one, so the message can only be about the missing record.
    fields_.Find("type == 201", SearchDirection::Forward);
    EXPECT_EQ(window_.status, "Panel 1 shows no record to search from");
}

}  // namespace
}  // namespace testview
