// The change list's window, driven as a user drives it: Ctrl+D and the context menus open it,
// a click on a line and F3 take both panels to its records, N in the changes picture steps the
// same order.
#include <QListWidget>

#include <string>
#include <vector>

#include "controller/map_view_controller.h"
#include "hex_box_driver.h"
#include "qt/app/changes_window.h"
#include "qt/app/map_window.h"
#include "qt/views/map_view.h"
#include "qt/widgets/status_line.h"
#include "window_fixture.h"
#include "worked_changes.h"

namespace testmap {
namespace {

class ChangesWindowTest : public WindowFixture {
  protected:
    void LoadRooms() {
        LoadMap(1, ChangeRoomA(), "a.map");
        LoadMap(2, ChangeRoomB(), "b.map");
    }

    // Ctrl+D in panel's base box, as a user would press it.
    tessary::ChangesWindow* PressCtrlD(int panel) {
        BaseBox(panel)->setFocus();
        QTest::keyClick(BaseBox(panel), Qt::Key_D, Qt::ControlModifier);
        tessary::ChangesWindow* window = form_->changesWindow();
        EXPECT_NE(window, nullptr) << "Ctrl+D opens the change list";
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    static QStringList Lines(const tessary::ChangesWindow& window) {
        QStringList lines;
        for (int row = 0; row < window.list()->count(); ++row) {
            lines << window.list()->item(row)->text();
        }
        return lines;
    }

    ShownRecord ShownIn(int panel) const {
        const tessary::ObjectKind kind = Store(panel).SelectedKind;
        if (kind == tessary::NoKind) {
            return {};
        }
        // What the controls show: the checked kind and the spin edit's number.
        EXPECT_TRUE(KindButton(panel, kind)->isChecked()) << "panel " << panel;
        return {kind, Spin(panel)->value()};
    }
};

QStringList WorkedTexts() {
    QStringList texts;
    for (const WorkedChangeLine& line : WorkedChangeLines()) {
        texts << QString::fromLatin1(line.text);
    }
    return texts;
}

TEST_F(ChangesWindowTest, CtrlDAndTheContextMenusOpenTheListOfWhatDiffReports) {
    LoadRooms();
    tessary::ChangesWindow* window = PressCtrlD(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "ChangesWindow");
    EXPECT_EQ(window->list()->objectName(), "ChangeList");
    EXPECT_EQ(Lines(*window), WorkedTexts());
    window->close();
    QApplication::processEvents();
    ASSERT_EQ(form_->changesWindow(), nullptr) << "closed, the window is gone";

    // "Show changes" in the header list's menu and, after it, in a hex box's.
    QAction* showChanges = nullptr;
    for (QAction* action : HeaderList(1)->actions()) {
        if (action->text() == "Show changes") {
            showChanges = action;
        }
    }
    ASSERT_NE(showChanges, nullptr);
    showChanges->trigger();
    window = form_->changesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Lines(*window), WorkedTexts());

    // A load rebuilds the open list: the same map on both sides changes nothing.
    LoadMap(2, ChangeRoomA(), "same.map");
    EXPECT_EQ(Lines(*window),
              (QStringList{"sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged",
                           "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 8 unchanged",
                           "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged"}));
}

TEST_F(ChangesWindowTest, AClickOnALineShowsItsRecordsInBothPanels) {
    LoadRooms();
    tessary::ChangesWindow* window = PressCtrlD(1);
    ASSERT_NE(window, nullptr);
    const auto* status = window->findChild<tessary::StatusLine*>(QStringLiteral("ChangesStatus"));
    ASSERT_NE(status, nullptr);
    const std::vector<WorkedChangeLine>& lines = WorkedChangeLines();
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const WorkedChangeLine& line = lines.at(static_cast<std::size_t>(row));
        SCOPED_TRACE(line.text);
        QListWidget* list = window->list();
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        EXPECT_EQ(ShownIn(1), line.panel1);
        EXPECT_EQ(ShownIn(2), line.panel2);
        EXPECT_EQ(status->text(), QString::fromLatin1(line.status));
        EXPECT_EQ(list->currentRow(), row);
    }
}

// F3 from sprite 0 to sprite 1, which gains an extra record in B: no byte of B's extra record
// stays red from the comparison with A's sprite 0. Ctrl+F3 steps by index, B's panel first.
TEST_F(ChangesWindowTest, F3AcrossAnExtraRecordGainedLeavesNoStaleRed) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "F3" : "Ctrl+F3");
        LoadMap(1, ExtraRecordsA(), "extra-a.map");
        LoadMap(2, ExtraRecordsB(), "extra-b.map");
        for (int panel : {1, 2}) {
            ClickKind(panel, tessary::Sprite);
            TypeIndex(panel, "0");
        }
        ASSERT_TRUE(std::ranges::count(RedCells(ExtraBox(2)), true) > 0)
            << "sprite 0's extra records differ";
        BaseBox(1)->setFocus();
        QTest::keyClick(BaseBox(1), Qt::Key_F3, modifiers);
        EXPECT_EQ(ShownIn(1), (ShownRecord{tessary::Sprite, 1}));
        EXPECT_EQ(ShownIn(2), (ShownRecord{tessary::Sprite, 1}));
        EXPECT_EQ(std::ranges::count(RedCells(ExtraBox(2)), true), 0);
        EXPECT_EQ(ExtraBox(1)->toPlainText(), "-1") << "A's sprite 1 has no extra record";
    }
}

TEST_F(ChangesWindowTest, NInTheChangesPictureStepsTheListsOrderInsertedRecordsIncluded) {
    LoadRooms();
    BaseBox(1)->setFocus();
    QTest::keyClick(BaseBox(1), Qt::Key_M, Qt::ControlModifier);
    tessary::MapWindow* map = form_->mapWindow(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    QTest::mouseClick(map->changesButton(), Qt::LeftButton);
    ASSERT_TRUE(map->controller().ChangesShown());

    const std::vector<WorkedChangeLine>& lines = WorkedChangeLines();
    for (const int step : WorkedChangeSteps()) {
        const WorkedChangeLine& line = lines.at(static_cast<std::size_t>(step));
        SCOPED_TRACE(line.text);
        QTest::keyClick(map->view(), Qt::Key_N);
        EXPECT_EQ(ShownIn(1), line.panel1);
        EXPECT_EQ(ShownIn(2), line.panel2);
    }
    const WorkedChangeLine& last = lines.back();
    QTest::keyClick(map->view(), Qt::Key_N);
    EXPECT_EQ(ShownIn(1), last.panel1) << "nothing is past the last line";
    EXPECT_EQ(ShownIn(2), last.panel2);
    // Back to the inserted sprite: panel 2 shows it, panel 1 stays.
    QTest::keyClick(map->view(), Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(ShownIn(2), (ShownRecord{tessary::Sprite, 2}));
    EXPECT_EQ(ShownIn(1), last.panel1);
}

}  // namespace
}  // namespace testmap
