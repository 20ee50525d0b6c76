/*
 * Checks the map window that belongs to a panel and how the two follow each other. A click on the
 * map goes through the window's controller to the panel's kind button, spin edit and Base box; a
 * record chosen in the panel comes back as the selection in the controller's scene. With a map in
 * both panels, the changes view steps the two together. The rest covers what the window itself
 * paints and says: the legend, the status line and its smallest size. The rooms, the points to
 * click and the expected texts come from worked examples, so a changed room needs its expected
 * values changed too.
 */
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>

#include <cstdlib>
#include <string>
#include <vector>

#include "controller/map_view_controller.h"
#include "layout/designed_places.h"
#include "qt/app/map_window.h"
#include "qt/views/map_view.h"
#include "scene/legend.h"
#include "scene/scene_style.h"
#include "scene/view_paint.h"
#include "window_fixture.h"
#include "worked_map_picks.h"

namespace testmap {
namespace {

class MapWindowTest : public WindowFixture {
  protected:
    // Opens panel's map window with Ctrl+M from its base box, as a user would.
    tessary::MapWindow* OpenMap(int panel) {
        // The shortcut is sent to the Base box, so that box gets the focus first, as it would have
        // for a user.
        BaseBox(panel)->setFocus();
        QTest::keyClick(BaseBox(panel), Qt::Key_M, Qt::ControlModifier);
        tessary::MapWindow* window = form_->mapWindow(panel);
        EXPECT_NE(window, nullptr) << "Ctrl+M opens the map window";
        if (window != nullptr) {
            // Clicks and grabbed pictures need a window that is really on screen. A window that
            // did not open is returned as null, so callers must check before they go on.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // Converts map coordinates to the nearest pixel of the view through the controller's current
    // transform. The result holds only as long as that transform does, so it is worked out just
    // before it is used.
    static QPoint ViewPosition(const tessary::MapWindow& window, double x, double y) {
        const tessary::ViewPoint at = window.controller().Transform().ToView({x, y});
        return QPointF(at.x, at.y).toPoint();
    }

    // The first bytes of the record a panel's store holds, as the base box shows them.
    QString FirstCells(int panel, tessary::ObjectKind kind, int index) const {
        const auto& base =
            Store(panel).Records(kind).Slots.at(static_cast<std::size_t>(index)).Base;
        // Four cells of two digits with three spaces make 11 characters, the length that
        // ExpectShown takes from the start of the box.
        return QString::asprintf("%02X %02X %02X %02X", base[0], base[1], base[2], base[3]);
    }

    // Checks the button, the index and the bytes together: a panel could have the right index and
    // still show the bytes of another record.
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
    // The view found by its name must be the window's own, since the clicks below go to the one
    // and the positions come from the other.
    ASSERT_EQ(view, window->view());

    for (const WorkedMapPick& c : WorkedMapPicks()) {
        // The picks run one after another in the same window, so each must replace the record that
        // the one before it left in the panel.
        QTest::mouseClick(view, Qt::LeftButton, {}, ViewPosition(*window, c.x, c.y));
        ExpectShown(1, c.kind, c.index);
        EXPECT_EQ(QApplication::focusWidget(), view) << "the focus stays in the map window";
    }

    // The pointer moving over the view, with no button down.
    const QPointF over = ViewPosition(*window, 2048, 1024);
    // The event is built by hand and sent straight to the view, so the result does not depend on
    // where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(window->findChild<tessary::StatusLine*>(QStringLiteral("MapStatus1"))->text(),
              kWorkedPointerStatus);
    // Panel 2 holds no map here; with maps in both panels the button is enabled.
    EXPECT_FALSE(window->changesButton()->isEnabled()) << "one map has no changes";
}

TEST_F(MapWindowTest, ShowMapIsInTheHeaderListsMenuAndTheMapFollowsThePanel) {
    LoadMap(2, PickRoom(), "menu.map");
    QAction* showMap = nullptr;
    for (QAction* action : HeaderList(2)->actions()) {
        // The action is found by its text, so renaming the menu entry breaks this test.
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
    // Read after the index was typed: the selection has to reach the map from the panel, without a
    // click in the map window.
    const auto& selected = window->controller().Shown().selected;
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, (tessary::scene::RecordRef{tessary::Wall, 3}));
}

// The keys go to panel 1's map window, yet both panels must move to the same kind and index.
TEST_F(MapWindowTest, NInTheChangesViewStepsBothPanelsToTheNextChangedPair) {
    LoadMap(1, PickRoom(), "a.map");
    LoadMap(2, ChangedPickRoom(), "b.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->changesButton()->isEnabled());
    QTest::mouseClick(window->changesButton(), Qt::LeftButton);
    ASSERT_TRUE(window->controller().ChangesShown());

    const std::vector<WorkedRecord>& pairs = WorkedChangedPairs();
    // With exactly two pairs, two presses of N end on the last one, and a single Shift+N from
    // there must lead back to the first.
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

// Turns a scene colour into an opaque Qt colour, so that it can be compared with the pixels of a
// grabbed picture.
QColor ColourOf(tessary::scene::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

TEST_F(MapWindowTest, TheViewShowsALegendOfTheRolesItPaints) {
    LoadMap(1, PickRoom(), "legend.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    ClickKind(1, tessary::Wall);
    // Choosing a wall brings the Selected role into the scene, and with it the fourth line of the
    // legend.
    TypeIndex(1, "1");
    using tessary::scene::Role;
    const std::vector<Role> roles = tessary::scene::LegendRoles(window->controller().Shown());
    // The order counts as well as the roles, as the lines' places below are worked out from this
    // list.
    ASSERT_EQ(roles, (std::vector<Role>{Role::OneSidedWall, Role::SectorFill, Role::Sprite,
                                        Role::Selected}));
    const QImage picture = window->view()->grab().toImage();

    // Where the view puts each line in its font; the names' width does not move their left
    // edge.
    const tessary::scene::ViewLegend legend =
        tessary::scene::ViewLegendOf(roles, QFontMetricsF(window->view()->font()).height(), 0.0);
    const QColor text = ColourOf(tessary::scene::LegendTextColour());
    for (const tessary::scene::ViewLegendLine& line : legend.lines) {
        SCOPED_TRACE(std::string(tessary::scene::StyleOf(line.role).legend));
        const tessary::scene::RoleStyle& style = tessary::scene::StyleOf(line.role);
        // The middle of the swatch, away from edges that may be smoothed or drawn in another
        // colour.
        const QPointF swatch(line.swatch.left + line.swatch.width / 2,
                             line.swatch.top + line.swatch.height / 2);
        // A role without a fill shows its stroke colour in the swatch.
        EXPECT_EQ(picture.pixelColor(swatch.toPoint()),
                  ColourOf(style.fill.value_or(style.stroke)));
        // The name is written after its swatch: its first letters leave their mark in the
        // text's colour, or near it where the letters' edges are smoothed.
        int written = 0;
        // Looks at the first 20 pixels of the line's width over its whole height. A pixel counts
        // if its three channel differences add up to less than 48: 15 in each makes 45 and counts,
        // 16 in each makes 48 and does not.
        for (int y = qRound(line.text.top); y < qRound(line.text.top + line.text.height); ++y) {
            for (int x = qRound(line.text.left); x < qRound(line.text.left) + 20; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                written += std::abs(pixel.red() - text.red()) +
                                       std::abs(pixel.green() - text.green()) +
                                       std::abs(pixel.blue() - text.blue()) <
                                   48
                               ? 1
                               : 0;
            }
        }
        // At least five such pixels are asked for, so that a few stray ones do not pass for a
        // name.
        EXPECT_GT(written, 4);
    }
    // One pixel inside the backdrop's corner, where its own colour shows.
    EXPECT_EQ(picture.pixelColor(qRound(legend.backdrop.left) + 1, qRound(legend.backdrop.top) + 1),
              ColourOf(tessary::scene::kBackground));
}

TEST_F(MapWindowTest, TheStatusLineNamesTheRecordsThatCouldNotBeDrawn) {
    LoadMap(1, BrokenPickRoom(), "broken.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    const auto* status = window->findChild<tessary::StatusLine*>(QStringLiteral("MapStatus1"));
    EXPECT_EQ(status->text(), kWorkedNotDrawn) << "named before the pointer moves";
    const QPointF over = ViewPosition(*window, 2048, 1024);
    QMouseEvent move(QEvent::MouseMove, over, window->view()->mapToGlobal(over), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->view(), &move);
    // Moving the pointer changes the text, so the status line is read twice: once as the window
    // opened and once after the move.
    EXPECT_EQ(status->text(), kWorkedBrokenPointerStatus);
}

TEST_F(MapWindowTest, ItKeepsItsSmallestSize) {
    LoadMap(1, PickRoom(), "small.map");
    tessary::MapWindow* window = OpenMap(1);
    ASSERT_NE(window, nullptr);
    const QSize smallest(tessary::designed::kMapMinimumClientWidth,
                         tessary::designed::kMapMinimumClientHeight);
    EXPECT_EQ(window->minimumSize(), smallest);
    // Both sides are below the minimum, so each must be held at its smallest value.
    window->resize(100, 80);
    EXPECT_EQ(window->size(), smallest);
}

}  // namespace
}  // namespace testmap
