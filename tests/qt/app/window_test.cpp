/*
 * Checks the main window before any map is loaded: its texts and enabled states, the order and
 * places of its controls, how they follow a resize, and the tab order. Controls are found by
 * object name, where a "%1" or "#" in a pattern stands for the panel number, so one table serves
 * both panels. Designed places come from the shared tables and are relative to each control's
 * parent. The resize test moves one window through several sizes, so its checks depend on the
 * resize just before them.
 */
#include <QLabel>
#include <QProgressBar>

#include <span>

#include "designed_control_places.h"
#include "qt/widgets/gauge.h"
#include "qt/widgets/panel.h"
#include "window_fixture.h"

namespace testmap {
namespace {

using tessary::Panel;

// Adds nothing to the fixture; it gives these tests their suite name.
class Window : public WindowFixture {};

QSize Size(ClientSize size) {
    return {size.width, size.height};
}
// A string_view need not end in a zero byte, so the length is passed along.
QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
QRect Rect(const DesignedControlPlace& place) {
    return {place.x, place.y, place.width, place.height};
}

TEST_F(Window, TitleSizesAndFonts) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_EQ(form_->windowTitle(), "Tessary");
    EXPECT_EQ(form_->size(), Size(kDesignedClient));
    EXPECT_EQ(form_->minimumSize(), Size(kSmallestClient));
    // Either the font asks for a fixed pitch or the font Qt really found has one; QFontInfo tells
    // the latter. The hex boxes need it for their columns to line up.
    EXPECT_TRUE(BaseBox(1)->font().fixedPitch() || QFontInfo(BaseBox(1)->font()).fixedPitch());
    // A size in pixels does not change with the screen's resolution, as one in points would.
    EXPECT_EQ(BaseBox(1)->font().pixelSize(), 12);
}

TEST_F(Window, AtStartOnlyLoadCanBeClicked) {
    for (int panel : {1, 2}) {
        SCOPED_TRACE(panel);
        EXPECT_TRUE(LoadButton(panel)->isEnabled());
        EXPECT_FALSE(ReloadButton(panel)->isEnabled());
        for (tessary::ObjectKind kind : tessary::kAllKinds) {
            EXPECT_FALSE(KindButton(panel, kind)->isEnabled());
            EXPECT_FALSE(KindButton(panel, kind)->isChecked());
        }
        EXPECT_FALSE(Spin(panel)->isEnabled());
        EXPECT_EQ(Spin(panel)->text(), "0");
        // With the maximum at 0 there is no record to step to.
        EXPECT_EQ(Spin(panel)->maxValue(), 0);
        EXPECT_EQ(Find<QLabel>("Label%1Base", panel)->text(), "Base");
        EXPECT_EQ(Find<QLabel>("Label%1Extra", panel)->text(), "Extra");
        EXPECT_EQ(BaseBox(panel)->text(), "");
        EXPECT_TRUE(BaseBox(panel)->isReadOnly());
        EXPECT_EQ(StatusText(panel), "");
        const QStringList selectionCaptions = {"Selection", "8bitsign",  "8bit",  "16bitsign",
                                               "16bit",     "32bitsign", "32bit", "binary"};
        // Other tests read these rows by number: row 0 tells the selected bytes' offset and
        // length, row 2 the "8bit" value.
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(SelectionList(panel)->caption(row), selectionCaptions[row]);
            EXPECT_EQ(SelectionList(panel)->rowText(row), "");
        }
        const QStringList headerCaptions = {
            "StartX",     "StartY",   "StartZ",     "StartAngle", "StartSector", "MapRevisions",
            "NumSectors", "NumWalls", "NumSprites", "xsector",    "xwall",       "xsprite"};
        // An assertion, because the loop below reads twelve rows. Rows 6, 7 and 8 are the counts
        // of sectors, walls and sprites that the command line's tests read.
        ASSERT_EQ(HeaderList(panel)->rowCount(), 12);
        for (int row = 0; row < 12; ++row) {
            EXPECT_EQ(HeaderList(panel)->caption(row), headerCaptions[row]);
            EXPECT_EQ(HeaderList(panel)->rowText(row), "");
        }
        EXPECT_EQ(Store(panel).SelectedKind, tessary::NoKind);
        // -1 stands for no current record, although the spin edit already shows 0.
        EXPECT_EQ(Store(panel).Table(tessary::Wall).CurrentIndex, -1);
        EXPECT_EQ(RememberedBox(panel), nullptr);
    }
    EXPECT_EQ(Find<tessary::LogBox>(QStringLiteral("Memo1"))->text(), "");
    EXPECT_TRUE(Find<tessary::LogBox>(QStringLiteral("Memo1"))->isReadOnly());
    EXPECT_EQ(Find<tessary::TGauge>(QStringLiteral("Gauge1_Total"))->progress(), 0);
    for (const char* bar : {"ProgressBar2", "ProgressBar3", "ProgressBar4"}) {
        EXPECT_EQ(Find<QProgressBar>(QString::fromLatin1(bar))->value(), 0);
    }
    EXPECT_FALSE(form_->state().Updating);
}

// The order is that of the panel's own child list, so adding a control or creating one earlier
// shows up here.
TEST_F(Window, PanelsKeepTheirChildOrder) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const Panel* panel = Find<Panel>("Panel%1", n);
        EXPECT_EQ(panel->tag(), n);
        const QStringList names = {"Label%1Base",      "Label%1Extra",     "GroupBox%1",
                                   "Button%1_LOAD",    "Button%1_RELOAD",  "RichEdit%1_Base",
                                   "RichEdit%1_Extra", "ListView%1",       "StatusBar%1",
                                   "SpinEdit%1",       "ListView%1_Header"};
        // Stops before the loop asks for a child that is not there.
        ASSERT_EQ(panel->childCount(), 11);
        for (int index = 0; index < 11; ++index) {
            EXPECT_EQ(panel->child(index)->objectName(), names[index].arg(n)) << index;
            EXPECT_EQ(panel->child(index)->parentWidget(), panel);
        }
        // Child 2 is the group box in the list above; the cast fails if another control has taken
        // its place.
        const auto* group = qobject_cast<tessary::KindGroup*>(panel->child(2));
        ASSERT_NE(group, nullptr);
        const QStringList kinds = {"RadioButton%1_Sector", "RadioButton%1_Wall",
                                   "RadioButton%1_Sprite"};
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(group->button(kind)->objectName(), kinds[kind].arg(n));
            // The tags run 0, 1, 2 for sector, wall and sprite, the order of the buttons.
            EXPECT_EQ(group->button(kind)->tag(), kind);
            // The buttons belong to the group, so the panel is their parent's parent.
            EXPECT_EQ(group->button(kind)->parentWidget()->parentWidget(), panel);
        }
    }
}

TEST_F(Window, ControlsStandAtTheirDesignedPlaces) {
    for (const DesignedControlPlace& designed : kWindowControlPlaces) {
        EXPECT_EQ(Find<QWidget>(Name(designed.name))->geometry(), Rect(designed)) << designed.name;
    }
    for (int panel : {1, 2}) {
        // Turns a name from the shared table, such as "Button#_LOAD", into the one this panel's
        // control bears.
        const auto named = [panel](const DesignedControlPlace& designed) {
            return Name(InPanel(designed.name, panel));
        };
        // The kind buttons' parent is their group: their places are in it.
        using Table = std::span<const DesignedControlPlace>;
        // The arrays become spans so that one loop can take both, whatever their lengths.
        for (Table table : {Table(kPanelControlPlaces), Table(kKindButtonPlaces)}) {
            for (const DesignedControlPlace& designed : table) {
                EXPECT_EQ(Find<QWidget>(named(designed))->geometry(), Rect(designed))
                    << named(designed).toStdString();
            }
        }
        // Only the corners are compared: a label's size can depend on the font it gets.
        for (const DesignedControlPlace& designed : kPanelLabelCorners) {
            EXPECT_EQ(Find<QWidget>(named(designed))->pos(), QPoint(designed.x, designed.y))
                << named(designed).toStdString();
        }
    }
}

TEST_F(Window, ResizingSplitsThePanelsAndMovesTheirControls) {
    struct Case {
        int width;
        int panel1Width, panel2Left, panel2Width;
    };
    // Panel 1 takes half the width rounded down and panel 2 the rest: 705 gives 352 and 353, while
    // 706 gives 353 each. Panel 2 starts where panel 1 ends.
    const Case cases[] = {{704, 352, 352, 352}, {705, 352, 352, 353}, {706, 353, 353, 353}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        form_->resize(c.width, kDesignedClient.height);
        EXPECT_EQ(Find<Panel>("Panel%1", 1)->width(), c.panel1Width);
        EXPECT_EQ(Find<Panel>("Panel%1", 2)->x(), c.panel2Left);
        EXPECT_EQ(Find<Panel>("Panel%1", 2)->width(), c.panel2Width);
    }
    // Two pixels wider: each panel's boxes and lists one wider, the log two.
    EXPECT_EQ(BaseBox(1)->width(), 337);
    EXPECT_EQ(ExtraBox(2)->width(), 337);
    EXPECT_EQ(SelectionList(1)->width(), 337);
    EXPECT_EQ(HeaderList(2)->width(), 194);
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Memo1"))->width(), 299);
    // The gauge neither moves nor grows with the window's width.
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Gauge1_Total"))->geometry(),
              Rect(DesignedPlaceOf("Gauge1_Total")));
    // The spin edit keeps its place within panel 2, although the panel itself has moved one pixel
    // to the right.
    EXPECT_EQ(Spin(2)->geometry(), Rect(DesignedPlaceOf("SpinEdit#")));

    // Taller: the bottom group moves down, the header list grows, the top stays.
    form_->resize(kDesignedClient.width, kDesignedClient.height + 40);
    // This resize also takes the width back to the designed one, so the widths below are the
    // designed ones again.
    EXPECT_EQ(Find<Panel>("Panel%1", 1)->height(), 447);
    EXPECT_EQ(BaseBox(1)->geometry(), QRect(8, 165, 336, 53));
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Label1Extra"))->pos(), QPoint(8, 218));
    EXPECT_EQ(SelectionList(2)->y(), 306);
    // The header list takes up the whole change in height: 153 here is 113 as designed plus 40.
    EXPECT_EQ(HeaderList(1)->height(), 153);
    EXPECT_EQ(Find<QWidget>(QStringLiteral("StatusBar1"))->geometry(), QRect(2, 426, 348, 19));
    EXPECT_EQ(LoadButton(1)->geometry(), Rect(DesignedPlaceOf("Button#_LOAD")));

    // The smallest window: 71 pixels less than designed; the header list is 42 high.
    form_->resize(kDesignedClient.width, 300);
    // resize keeps to the minimum size, so asking for 300 gives the smallest height. The header
    // list then has 113 - 71 = 42.
    EXPECT_EQ(form_->height(), kSmallestClient.height);
    EXPECT_EQ(HeaderList(1)->height(), 42);
    EXPECT_EQ(BaseBox(1)->y(), DesignedPlaceOf("RichEdit#_Base").y - 71);
}

TEST_F(Window, TabOrderRunsThroughPanelOneThenPanelTwoThenTheLog) {
    QStringList chain;
    // The focus chain is a ring, so the walk needs a fixed start, the first control expected.
    QWidget* widget = KindButton(1, tessary::Sector);
    // The limit ends the walk even if the chain never comes back to its start.
    for (int step = 0; step < 1000 && widget != nullptr; ++step) {
        // Leaves out unnamed inner widgets and those that take no focus. Disabled controls stay in
        // the chain, so RELOAD and the kind buttons are met although no map is loaded.
        if (!widget->objectName().isEmpty() && widget->focusPolicy() != Qt::NoFocus) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
        if (widget == KindButton(1, tessary::Sector)) {
            break;
        }
    }
    const QStringList panelOrder = {
        "RadioButton%1_Sector", "RadioButton%1_Wall", "RadioButton%1_Sprite", "Button%1_LOAD",
        "Button%1_RELOAD",      "RichEdit%1_Base",    "RichEdit%1_Extra",     "ListView%1",
        "SpinEdit%1",           "ListView%1_Header"};
    QStringList expected;
    for (int n : {1, 2}) {
        for (const QString& name : panelOrder) {
            expected << name.arg(n);
        }
    }
    expected << "Memo1";
    QStringList seen;
    // Drops names that are not expected and repeats, so another named widget in between does no
    // harm. A missing control still fails, because the list then comes out shorter.
    for (const QString& name : chain) {
        if (expected.contains(name) && !seen.contains(name)) {
            seen << name;
        }
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace testmap
