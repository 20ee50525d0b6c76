#include <QLabel>
#include <QProgressBar>

#include "qt/widgets/gauge.h"
#include "qt/widgets/panel.h"
#include "window_fixture.h"

namespace testmap {
namespace {

using tessary::Panel;

class Window : public WindowFixture {};

TEST_F(Window, TitleSizesAndFonts) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_EQ(form_->windowTitle(), "Tessary");
    EXPECT_EQ(form_->size(), QSize(704, 495));
    EXPECT_EQ(form_->minimumSize(), QSize(704, 424));
    EXPECT_TRUE(BaseBox(1)->font().fixedPitch() || QFontInfo(BaseBox(1)->font()).fixedPitch());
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
        EXPECT_EQ(Spin(panel)->maxValue(), 0);
        EXPECT_EQ(Find<QLabel>("Label%1Base", panel)->text(), "Base");
        EXPECT_EQ(Find<QLabel>("Label%1Extra", panel)->text(), "Extra");
        EXPECT_EQ(BaseBox(panel)->text(), "");
        EXPECT_TRUE(BaseBox(panel)->isReadOnly());
        EXPECT_EQ(StatusText(panel), "");
        const QStringList selectionCaptions = {"Selection", "8bitsign",  "8bit",  "16bitsign",
                                               "16bit",     "32bitsign", "32bit", "binary"};
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(SelectionList(panel)->caption(row), selectionCaptions[row]);
            EXPECT_EQ(SelectionList(panel)->rowText(row), "");
        }
        const QStringList headerCaptions = {
            "StartX",     "StartY",   "StartZ",     "StartAngle", "StartSector", "MapRevisions",
            "NumSectors", "NumWalls", "NumSprites", "xsector",    "xwall",       "xsprite"};
        ASSERT_EQ(HeaderList(panel)->rowCount(), 12);
        for (int row = 0; row < 12; ++row) {
            EXPECT_EQ(HeaderList(panel)->caption(row), headerCaptions[row]);
            EXPECT_EQ(HeaderList(panel)->rowText(row), "");
        }
        EXPECT_EQ(Store(panel).SelectedKind, tessary::NoKind);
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

TEST_F(Window, PanelsKeepTheirChildOrder) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const Panel* panel = Find<Panel>("Panel%1", n);
        EXPECT_EQ(panel->tag(), n);
        const QStringList names = {"Label%1Base",      "Label%1Extra",     "GroupBox%1",
                                   "Button%1_LOAD",    "Button%1_RELOAD",  "RichEdit%1_Base",
                                   "RichEdit%1_Extra", "ListView%1",       "StatusBar%1",
                                   "SpinEdit%1",       "ListView%1_Header"};
        ASSERT_EQ(panel->childCount(), 11);
        for (int index = 0; index < 11; ++index) {
            EXPECT_EQ(panel->child(index)->objectName(), names[index].arg(n)) << index;
            EXPECT_EQ(panel->child(index)->parentWidget(), panel);
        }
        const auto* group = qobject_cast<tessary::KindGroup*>(panel->child(2));
        ASSERT_NE(group, nullptr);
        const QStringList kinds = {"RadioButton%1_Sector", "RadioButton%1_Wall",
                                   "RadioButton%1_Sprite"};
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(group->button(kind)->objectName(), kinds[kind].arg(n));
            EXPECT_EQ(group->button(kind)->tag(), kind);
            EXPECT_EQ(group->button(kind)->parentWidget()->parentWidget(), panel);
        }
    }
}

TEST_F(Window, ControlsStandAtTheirDesignedPlaces) {
    struct Case {
        const char* name;
        QRect place;
    };
    const Case formLevel[] = {{"Gauge1_Total", {0, 0, 169, 16}}, {"Panel1", {0, 88, 352, 407}},
                              {"Panel2", {352, 88, 352, 407}},   {"ProgressBar4", {112, 16, 55, 9}},
                              {"ProgressBar3", {56, 16, 55, 9}}, {"ProgressBar2", {0, 16, 55, 9}},
                              {"Memo1", {176, 0, 297, 81}}};
    for (const Case& c : formLevel) {
        EXPECT_EQ(Find<QWidget>(QString::fromLatin1(c.name))->geometry(), c.place) << c.name;
    }
    const Case inPanel[] = {
        {"GroupBox2", {80, 8, 65, 73}},           {"Button2_LOAD", {8, 8, 65, 25}},
        {"Button2_RELOAD", {8, 40, 65, 25}},      {"RichEdit2_Base", {8, 125, 336, 53}},
        {"RichEdit2_Extra", {8, 194, 336, 68}},   {"ListView2", {8, 266, 336, 118}},
        {"StatusBar2", {2, 386, 348, 19}},        {"SpinEdit2", {80, 80, 65, 22}},
        {"ListView2_Header", {152, 8, 193, 113}}, {"RadioButton2_Wall", {8, 32, 49, 17}}};
    for (const Case& c : inPanel) {
        EXPECT_EQ(Find<QWidget>(QString::fromLatin1(c.name))->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Label2Base"))->pos(), QPoint(8, 109));
}

TEST_F(Window, ResizingSplitsThePanelsAndMovesTheirControls) {
    struct Case {
        int width;
        int panel1Width, panel2Left, panel2Width;
    };
    const Case cases[] = {{704, 352, 352, 352}, {705, 352, 352, 353}, {706, 353, 353, 353}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        form_->resize(c.width, 495);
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
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Gauge1_Total"))->geometry(), QRect(0, 0, 169, 16));
    EXPECT_EQ(Spin(2)->geometry(), QRect(80, 80, 65, 22));

    // Taller: the bottom group moves down, the header list grows, the top stays.
    form_->resize(704, 495 + 40);
    EXPECT_EQ(Find<Panel>("Panel%1", 1)->height(), 447);
    EXPECT_EQ(BaseBox(1)->geometry(), QRect(8, 165, 336, 53));
    EXPECT_EQ(Find<QWidget>(QStringLiteral("Label1Extra"))->pos(), QPoint(8, 218));
    EXPECT_EQ(SelectionList(2)->y(), 306);
    EXPECT_EQ(HeaderList(1)->height(), 153);
    EXPECT_EQ(Find<QWidget>(QStringLiteral("StatusBar1"))->geometry(), QRect(2, 426, 348, 19));
    EXPECT_EQ(LoadButton(1)->geometry(), QRect(8, 8, 65, 25));

    // The smallest window: 71 pixels less than designed; the header list is 42 high.
    form_->resize(704, 300);
    EXPECT_EQ(form_->height(), 424);
    EXPECT_EQ(HeaderList(1)->height(), 42);
    EXPECT_EQ(BaseBox(1)->y(), 125 - 71);
}

TEST_F(Window, TabOrderRunsThroughPanelOneThenPanelTwoThenTheLog) {
    QStringList chain;
    QWidget* widget = KindButton(1, tessary::Sector);
    for (int step = 0; step < 1000 && widget != nullptr; ++step) {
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
    for (const QString& name : chain) {
        if (expected.contains(name) && !seen.contains(name)) {
            seen << name;
        }
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace testmap
