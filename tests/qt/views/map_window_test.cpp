#include <QMouseEvent>

#include <string>

#include "controller/map_view_controller.h"
#include "qt/app/map_window.h"
#include "qt/views/map_view.h"
#include "window_fixture.h"
#include "worked_map_picks.h"

namespace testmap {
namespace {

class MapWindowTest : public WindowFixture {
  protected:
    // Opens panel's map window with Ctrl+M from its base box, as a user would.
    tessary::MapWindow* OpenMap(int panel) {
        BaseBox(panel)->setFocus();
        QTest::keyClick(BaseBox(panel), Qt::Key_M, Qt::ControlModifier);
        tessary::MapWindow* window = form_->mapWindow(panel);
        EXPECT_NE(window, nullptr) << "Ctrl+M opens the map window";
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    static QPoint ViewPosition(const tessary::MapWindow& window, double x, double y) {
        const tessary::ViewPoint at = window.controller().Transform().ToView({x, y});
        return QPointF(at.x, at.y).toPoint();
    }

    // The first bytes of the record a panel's store holds, as the base box shows them.
    QString FirstCells(int panel, tessary::ObjectKind kind, int index) const {
        const auto& base =
            Store(panel).Records(kind).Slots.at(static_cast<std::size_t>(index)).Base;
        return QString::asprintf("%02X %02X %02X %02X", base[0], base[1], base[2], base[3]);
    }

    void ExpectShown(int panel, tessary::ObjectKind kind, int index) {
        EXPECT_TRUE(KindButton(panel, kind)->isChecked()) << "panel " << panel;
        EXPECT_EQ(Spin(panel)->value(), index) << "panel " << panel;
        EXPECT_EQ(BaseBox(panel)->text().left(11), FirstCells(panel, kind, index))
            << "panel " << panel;
    }
};

TEST_F(MapWindowTest, AClickOnTheMapShowsTheWallSpriteOrSectorInThePanel) {
    LoadMap(1, PickRoom(), "room.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    tessary::MapView* view = form_->findChild<tessary::MapView*>(QStringLiteral("MapView1"));
    ASSERT_EQ(view, window->view());

    for (const WorkedMapPick& c : WorkedMapPicks()) {
        QTest::mouseClick(view, Qt::LeftButton, {}, ViewPosition(*window, c.x, c.y));
        ExpectShown(1, c.kind, c.index);
        EXPECT_EQ(QApplication::focusWidget(), view) << "the focus stays in the map window";
    }

    // The pointer moving over the view, with no button down.
    const QPointF over = ViewPosition(*window, 2048, 1024);
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(window->findChild<tessary::StatusLine*>(QStringLiteral("MapStatus1"))->text(),
              kWorkedPointerStatus);
    EXPECT_FALSE(window->changesButton()->isEnabled()) << "one map has no changes";
}

TEST_F(MapWindowTest, ShowMapIsInTheHeaderListsMenuAndTheMapFollowsThePanel) {
    LoadMap(2, PickRoom(), "menu.map");
    QAction* showMap = nullptr;
    for (QAction* action : HeaderList(2)->actions()) {
        if (action->text() == "Show map") {
            showMap = action;
        }
    }
    ASSERT_NE(showMap, nullptr);
    showMap->trigger();
    tessary::MapWindow* window = form_->mapWindow(2);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->view()->objectName(), "MapView2");

    ClickKind(2, tessary::Wall);
    TypeIndex(2, "3");
    const auto& selected = window->controller().Shown().selected;
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, (tessary::scene::RecordRef{tessary::Wall, 3}));
}

TEST_F(MapWindowTest, NInTheChangesViewStepsBothPanelsToTheNextChangedPair) {
    LoadMap(1, PickRoom(), "a.map");
    LoadMap(2, ChangedPickRoom(), "b.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->changesButton()->isEnabled());
    QTest::mouseClick(window->changesButton(), Qt::LeftButton);
    ASSERT_TRUE(window->controller().ChangesShown());

    const std::vector<WorkedRecord>& pairs = WorkedChangedPairs();
    ASSERT_EQ(pairs.size(), 2U);
    for (const WorkedRecord& pair : pairs) {
        QTest::keyClick(window->view(), Qt::Key_N);
        ExpectShown(1, pair.kind, pair.index);
        ExpectShown(2, pair.kind, pair.index);
    }
    QTest::keyClick(window->view(), Qt::Key_N, Qt::ShiftModifier);
    ExpectShown(1, pairs.front().kind, pairs.front().index);
    ExpectShown(2, pairs.front().kind, pairs.front().index);
}

}  // namespace
}  // namespace testmap
