// The fields window, driven as a user drives it: Ctrl+I and the context menus open it, its rows
// against the catalogue on a real map, a click on a row selecting the field's bytes, the filter
// box and the find box with Enter and Shift+Enter.
#include <QAbstractItemModel>
#include <QBrush>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <span>
#include <string>

#include "field_rooms.h"
#include "fields/field_catalogue.h"
#include "hex_box_driver.h"
#include "map/record_view.h"
#include "qt/app/fields_window.h"
#include "qt/widgets/status_line.h"
#include "window_fixture.h"

namespace testmap {
namespace {

using tessary::RecordArea;

// Helpers for tests that open the fields window from a hex box and read it back through the table
// it shows. Row numbers here are those of the table's current model, so they shift as the filter
// drops rows; the tests therefore look a field up by name with RowOf before they read or click it.
class FieldsWindowTest : public WindowFixture {
  protected:
    // Panel 1 holds FieldsRoom(81), panel 2 FieldsRoom(1), both on sprite 0.
    void LoadRooms() {
        // The two rooms must differ in sprite 0's cstat and agree in its type: the click test
        // expects the first row red and the second not.
        LoadMap(1, FieldsRoom(81), "fields1.map");
        LoadMap(2, FieldsRoom(1), "fields2.map");
        for (int panel : {1, 2}) {
            ClickKind(panel, tessary::Sprite);
        }
    }

    // Ctrl+I in panel's base box, as a user would press it.
    tessary::FieldsWindow* PressCtrlI(int panel) {
        // The box that takes the key decides which panel the window names: from panel 2's box the
        // title reads "Fields: panel 2, sprite 0".
        BaseBox(panel)->setFocus();
        QTest::keyClick(BaseBox(panel), Qt::Key_I, Qt::ControlModifier);
        tessary::FieldsWindow* window = form_->fieldsWindow();
        EXPECT_NE(window, nullptr) << "Ctrl+I opens the fields window";
        // ASSERT_ macros need a function that returns void, so a missing window is only noted here
        // and handed on as null. Callers assert on the pointer before they use it.
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // Columns count from 0: Field, Bits, Panel 1, Panel 2, Note.
    static QString Cell(const tessary::FieldsWindow& window, int row, int column) {
        const QAbstractItemModel* model = window.table()->model();
        return model->data(model->index(row, column)).toString();
    }

    // The row showing field in area, by the Field and Bits columns; -1 for none.
    static int RowOf(const tessary::FieldsWindow& window, const QString& field,
                     RecordArea area = RecordArea::Base) {
        // The Bits text starts with "base bit" or "extra bit", so its first word tells the area.
        // The name alone could not tell apart a field that stands in both.
        const QString prefix = area == RecordArea::Base ? "base " : "extra ";
        for (int row = 0; row < window.table()->model()->rowCount(); ++row) {
            if (Cell(window, row, 0) == field && Cell(window, row, 1).startsWith(prefix)) {
                return row;
            }
        }
        return -1;
    }

    // The names in the order shown, without the rows the filter has dropped.
    static QStringList Names(const tessary::FieldsWindow& window) {
        QStringList names;
        for (int row = 0; row < window.table()->model()->rowCount(); ++row) {
            names << Cell(window, row, 0);
        }
        return names;
    }

    // Whether the row is drawn in pure red.
    static bool IsRed(const tessary::FieldsWindow& window, int row) {
        const QAbstractItemModel* model = window.table()->model();
        // A cell with no colour of its own gives an invalid variant, which counts as not red. The
        // Panel 1 cell answers for the whole row.
        const QVariant brush = model->data(model->index(row, 2), Qt::ForegroundRole);
        return brush.isValid() && brush.value<QBrush>().color() == QColor(255, 0, 0);
    }

    static QStringList MarkedFields(const tessary::FieldsWindow& window) {
        QStringList marked;
        // selectedRows lists a row only when all its columns are selected, so a single marked cell
        // would not count.
        for (const QModelIndex& index : window.table()->selectionModel()->selectedRows()) {
            marked << Cell(window, index.row(), 0);
        }
        return marked;
    }

    // A left click on the middle of a row's Field cell.
    static void ClickRow(const tessary::FieldsWindow& window, int row) {
        QTableView* table = window.table();
        // Scroll first: visualRect gives the cell's place for the current scroll position, and for
        // a row out of sight that place lies outside the viewport, where the click would miss it.
        table->scrollTo(table->model()->index(row, 0));
        const QRect place = table->visualRect(table->model()->index(row, 0));
        // The click goes to the viewport because visualRect is in its coordinates, and item views
        // take their mouse events there.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Replaces the box's text by key presses, so the window reacts as it does to a user. An empty
    // text just clears the box, since keyClicks then sends nothing after Delete.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(FieldsWindowTest, CtrlIAndTheContextMenusOpenIt) {
    LoadRooms();
    tessary::FieldsWindow* window = PressCtrlI(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "FieldsWindow");
    EXPECT_EQ(window->table()->objectName(), "FieldTable");
    EXPECT_EQ(window->filter()->objectName(), "FieldFilter");
    EXPECT_EQ(window->find()->objectName(), "FieldFind");
    EXPECT_EQ(window->windowTitle(), "Fields: panel 2, sprite 0");
    // The other tests need this: they click and type in the main window while this one stays open.
    EXPECT_FALSE(window->isModal());
    QStringList titles;
    // These titles pin down the column numbers that Cell, RowOf and IsRed use.
    for (int column = 0; column < window->table()->model()->columnCount(); ++column) {
        titles << window->table()->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles, (QStringList{"Field", "Bits", "Panel 1", "Panel 2", "Note"}));

    // A second Ctrl+I brings the same window to the front.
    Activate();
    // The same pointer with a new title shows that the open window is turned to panel 1 instead of
    // a second one being made.
    EXPECT_EQ(PressCtrlI(1), window);
    EXPECT_EQ(window->windowTitle(), "Fields: panel 1, sprite 0");
    window->close();
    // Lets the events posted by the close run before the pointer is asked for. It has to be null
    // here, so that the window found after the menu action is a new one.
    QApplication::processEvents();
    ASSERT_EQ(form_->fieldsWindow(), nullptr) << "closed, the window is gone";

    // "Show fields" in the header list's menu and in the hex boxes' menus.
    QAction* showFields = nullptr;
    for (QAction* action : HeaderList(2)->actions()) {
        if (action->text() == "Show fields") {
            showFields = action;
        }
    }
    ASSERT_NE(showFields, nullptr);
    // Triggering the action does what choosing it in the menu does. It comes from panel 2's list,
    // so the title must name panel 2.
    showFields->trigger();
    window = form_->fieldsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Fields: panel 2, sprite 0");
    EXPECT_GT(window->table()->model()->rowCount(), 0);
}

// Compares the rows with the catalogue for the last record of each kind the map holds, reading the
// expected numbers straight from the record's bytes.
TEST_F(FieldsWindowTest, RowsFollowTheCatalogueOnARealMap) {
    const std::string folder = SampleMapsFolder();
    // Without sample maps the test is skipped and does not fail.
    if (folder.empty()) {
        GTEST_SKIP() << "no real maps beside the project";
    }
    // Sorting by name makes the same folder give the same first map on every run.
    const QStringList maps =
        QDir(QString::fromStdString(folder))
            .entryList({QStringLiteral("*.map"), QStringLiteral("*.MAP")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(maps.isEmpty());
    ReadMap(1, folder + "/" + maps.first().toStdString());
    tessary::FieldsWindow* window = PressCtrlI(1);
    ASSERT_NE(window, nullptr);
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        SCOPED_TRACE(std::string(tessary::KindName(kind)));
        // A kind without records has no last index to type: the count less one would be -1.
        if (Store(1).Count(kind) <= 0) {
            continue;
        }
        // The fields window was brought to the front when it opened, so the main window is made
        // active again before it is clicked and typed in.
        Activate();
        ClickKind(1, kind);
        TypeIndex(1, QString::number(Store(1).Count(kind) - 1));
        const tessary::RecordSlot& record =
            Store(1).Records(kind).Slots.at(static_cast<std::size_t>(Store(1).Count(kind) - 1));
        const bool hasExtra = tessary::HasExtraRecord(record, Store(1).Table(kind).BaseSize);
        // Runs on through both areas without a reset: the extra fields' rows follow directly after
        // the base fields' rows.
        int row = 0;
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            // Both branches make a span, a view of the record's own bytes, so the two areas can
            // share one loop.
            const auto& bytes = area == RecordArea::Base
                                    ? std::span<const std::uint8_t>(record.Base)
                                    : std::span<const std::uint8_t>(record.Extra);
            for (const tessary::fields::FieldInfo& info : tessary::fields::Catalogue(kind, area)) {
                SCOPED_TRACE(std::string(info.name));
                EXPECT_EQ(Cell(*window, row, 0), QString::fromLatin1(info.name));
                EXPECT_TRUE(
                    Cell(*window, row, 1)
                        .startsWith(QString(area == RecordArea::Base ? "base bit" : "extra bit")));
                const QString value = Cell(*window, row, 2);
                if (area == RecordArea::Base || hasExtra) {
                    const QString number = QString::number(tessary::fields::ReadField(info, bytes));
                    // A value may carry its meaning, as in "201 (cultist with tommy gun)". Asking
                    // for the number and " (" keeps 20 from matching a cell that starts with 201.
                    EXPECT_TRUE(value == number || value.startsWith(number + " ("))
                        << value.toStdString() << " for " << number.toStdString();
                } else {
                    // Extra fields keep their rows when the record has no extra part; only their
                    // values are empty.
                    EXPECT_EQ(value, "");
                }
                EXPECT_EQ(Cell(*window, row, 3), "") << "panel 2 shows no map";
                ++row;
            }
        }
        // The loop checks that each catalogue field has its row; this count shows that no further
        // rows follow.
        EXPECT_EQ(window->table()->model()->rowCount(), row);
    }
}

TEST_F(FieldsWindowTest, AClickOnARowSelectsTheFieldsBytes) {
    LoadRooms();
    tessary::FieldsWindow* window = PressCtrlI(1);
    ASSERT_NE(window, nullptr);
    // Red marks a field whose values differ between the panels: cstat differs, type is the same in
    // both rooms.
    EXPECT_TRUE(IsRed(*window, RowOf(*window, "cstat")));
    EXPECT_FALSE(IsRed(*window, RowOf(*window, "type")));
    EXPECT_EQ(Cell(*window, RowOf(*window, "type"), 2), "201 (cultist with tommy gun)");
    EXPECT_EQ(Cell(*window, RowOf(*window, "cstat"), 3), "1 (blocking)");

    ClickRow(*window, RowOf(*window, "type"));
    // A byte takes three characters in the hex box, two digits and a space, so byte 38 starts at
    // 38 * 3 = 114. Two bytes without the last space are 2 * 3 - 1 = 5 characters.
    EXPECT_EQ(BaseBox(1)->selStart(), 114);
    EXPECT_EQ(BaseBox(1)->selLength(), 5);
    EXPECT_EQ(SelectionList(1)->rowText(0), "Offs: 38 (0x26) Len: 2 (0x02) ");
    // The click counts as a selection made in the box itself, which is why it can be put back when
    // the index changes.
    EXPECT_EQ(RememberedBox(1), BaseBox(1));
    EXPECT_EQ(MarkedFields(*window), QStringList{"type"});

    // The selection stays over the field's bytes as the panel steps.
    Activate();
    TypeIndex(1, "2");
    EXPECT_EQ(BaseBox(1)->selStart(), 114);
    EXPECT_EQ(window->windowTitle(), "Fields: panel 1, sprite 2");

    // Bytes selected in a hex box mark the rows whose bits they touch: bytes 12 to 14.
    DragSelect(BaseBox(1), 36, 44);
    // Characters 36 to 44 run from 12 * 3 to 14 * 3 + 2, the end of byte 14. The mark on type from
    // the earlier click must be gone.
    EXPECT_EQ(MarkedFields(*window), (QStringList{"cstat", "picnum"}));
}

TEST_F(FieldsWindowTest, TheFilterKeepsTheRowsWhoseNameHoldsWhatIsTyped) {
    LoadRooms();
    tessary::FieldsWindow* window = PressCtrlI(1);
    ASSERT_NE(window, nullptr);
    const int all = window->table()->model()->rowCount();
    // Capitals find the lower-case name, so the filter ignores case.
    TypeInto(window->filter(), QStringLiteral("PICN"));
    EXPECT_EQ(Names(*window), QStringList{"picnum"});
    // The name itself runs "rrupt", so "rrut" is not in it and the row can only be kept through
    // the alias.
    TypeInto(window->filter(), QStringLiteral("rrut"));
    EXPECT_EQ(Names(*window), QStringList{"interruptible"}) << "by its alias";
    // A click counts the rows kept: sprite 0 has no extra record to select in.
    ClickRow(*window, 0);
    // Unfiltered, row 0 is a base field, and a click taken by that number would select bytes
    // instead of giving this message.
    EXPECT_EQ(window->status()->text(), "sprite 0 has no extra record");
    TypeInto(window->filter(), QString());
    EXPECT_EQ(window->table()->model()->rowCount(), all);
}

TEST_F(FieldsWindowTest, TheFindBoxStepsTheLeadingPanel) {
    LoadRooms();
    tessary::FieldsWindow* window = PressCtrlI(1);
    ASSERT_NE(window, nullptr);
    struct Step {
        const char* expression;
        Qt::KeyboardModifiers modifiers;
        int index;
        const char* status;
    };
    // Each step starts from the sprite the step before left. Sprite 0 is of type 201 too, but the
    // search starts after the current sprite and so finds 2; from there it does not wrap round. A
    // failed search or a faulty expression leaves the index alone. The error's column counts from
    // 0: in "type = 201" the "=" stands at 5.
    const Step steps[] = {
        {"type == 201", Qt::NoModifier, 2, "Found sprite 2"},
        {"type == 201", Qt::NoModifier, 2, "No sprite after 2 where it holds"},
        {"type == 201", Qt::ShiftModifier, 0, "Found sprite 0"},
        {"txid > 5", Qt::NoModifier, 1, "Found sprite 1"},
        {"type = 201", Qt::NoModifier, 1, "Column 5: unexpected '=': equality is '=='"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expression);
        // Typing again also puts the focus in the find box, so the focus check below shows that
        // Enter has not moved it.
        TypeInto(window->find(), QString::fromLatin1(step.expression));
        QTest::keyClick(window->find(), Qt::Key_Return, step.modifiers);
        EXPECT_EQ(Spin(1)->value(), step.index);
        EXPECT_EQ(window->status()->text(), step.status);
        EXPECT_EQ(window->find()->text(), step.expression) << "the expression stays";
        EXPECT_TRUE(window->find()->hasFocus()) << "the focus stays in the find box";
    }
    EXPECT_EQ(Spin(2)->value(), 0) << "panel 2 stays";
}

}  // namespace
}  // namespace testmap
