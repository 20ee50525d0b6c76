/*
 * Builds the main window and routes the signals of its controls to handlers that both panels
 * share. The constructor creates the controls with their design rectangles, wires each panel,
 * chains the tab order, then sizes the window and fills the state. On a resize, layout_ places the
 * controls by their anchors and FormResize then sets how the two panels share the width. Panel
 * signals pass through guarded, which turns an exception into a message box.
 */
#include "app/form1.h"

#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>

#include <exception>
#include <new>

#include "app/panel_children.h"
#include "app/panel_layout.h"
#include "widgets/caption_label.h"
#include "widgets/fonts.h"
#include "widgets/gauge.h"
#include "widgets/hex_box.h"
#include "widgets/kind_group.h"
#include "widgets/log_box.h"
#include "widgets/open_dialog.h"
#include "widgets/panel.h"
#include "widgets/report_list.h"
#include "widgets/smooth_bar.h"
#include "widgets/spin_edit.h"
#include "widgets/status_line.h"

namespace tessary {

namespace {

// The panels' design size has to agree with kClientSize: 2 × 352 = 704 wide, and 88 for the strip
// + 407 = 495 high.
constexpr QSize kPanelSize{352, 407};
constexpr Anchors kLeftTop{};
constexpr Anchors kLeftTopRight{.right = true};
constexpr Anchors kAllSides{.right = true, .bottom = true};
constexpr Anchors kLeftRightBottom{.top = false, .right = true, .bottom = true};
constexpr Anchors kLeftBottomOwnSize{.top = false, .bottom = true, .keepsOwnSize = true};

const QStringList kSelectionInfoCaptions = {
    QStringLiteral("Selection"), QStringLiteral("8bitsign"), QStringLiteral("8bit"),
    QStringLiteral("16bitsign"), QStringLiteral("16bit"),    QStringLiteral("32bitsign"),
    QStringLiteral("32bit"),     QStringLiteral("binary"),
};

const QStringList kHeaderCaptions = {
    QStringLiteral("StartX"),     QStringLiteral("StartY"),      QStringLiteral("StartZ"),
    QStringLiteral("StartAngle"), QStringLiteral("StartSector"), QStringLiteral("MapRevisions"),
    QStringLiteral("NumSectors"), QStringLiteral("NumWalls"),    QStringLiteral("NumSprites"),
    QStringLiteral("xsector"),    QStringLiteral("xwall"),       QStringLiteral("xsprite"),
};

template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<InspectorState>()), layout_(kClientSize) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessary"));
    setFont(FormFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The outer frame adds 8 × 27 pixels to the client area; the smallest window is 712 × 451.
    setMinimumSize(704, 424);
    // Both panels have to exist before setTabOrders looks up their children and before a resize
    // event arrives, since FormResize dereferences both pointers.
    createFormControls();
    setTabOrders();
    move(70, 35);
    resize(kClientSize);
    FormCreate();
}

TForm1::~TForm1() {
    // The controls outlive the window's own state by a little: whatever they raise while they
    // are destroyed (a focus change, a text cleared) must not reach the handlers.
    for (QObject* child : findChildren<QObject*>()) {
        // findChildren searches all levels, so the controls inside the panels are included. The
        // lambdas connected in wirePanel have this window as their context object, so naming it as
        // the receiver cuts them too.
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void TForm1::createFormControls() {
    Gauge1_Total = Named(new TGauge(this), QStringLiteral("Gauge1_Total"));
    layout_.add(Gauge1_Total, {0, 0, 169, 16}, kLeftTop);
    Panel1 = createPanel(1, {0, 88, 352, 407}, {.bottom = true});
    Panel2 = createPanel(2, {352, 88, 352, 407}, {.left = false, .right = true, .bottom = true});
    ProgressBar4 = Named(new SmoothBar(this), QStringLiteral("ProgressBar4"));
    layout_.add(ProgressBar4, {112, 16, 55, 9}, kLeftTop);
    ProgressBar3 = Named(new SmoothBar(this), QStringLiteral("ProgressBar3"));
    layout_.add(ProgressBar3, {56, 16, 55, 9}, kLeftTop);
    ProgressBar2 = Named(new SmoothBar(this), QStringLiteral("ProgressBar2"));
    layout_.add(ProgressBar2, {0, 16, 55, 9}, kLeftTop);
    Memo1 = Named(new LogBox(this), QStringLiteral("Memo1"));
    Memo1->setFont(LogFont());
    layout_.add(Memo1, {176, 0, 297, 81}, kLeftTopRight);

    OpenDialog1 = Named(new OpenDialog(this), QStringLiteral("OpenDialog1"));
    OpenDialog1->setProperty("defaultExt", QStringLiteral("*.map"));
    OpenDialog1->setProperty("filter", QStringLiteral("BLOOD MAP|*.map|All files|*.*"));
    OpenDialog1->setProperty("initialDir", QStringLiteral("c:\\e\\blood"));

    wirePanel(Panel1);
    wirePanel(Panel2);
}

// The order of the addChild and addDockedChild calls is the child list that PanelChild numbers:
// labels 0 and 1, kind group 2, and so on to the header list at 10. Child casts by that number
// without looking at the type, so a control added or moved here needs the same change in the enum.
// The kind buttons go into the group and take no number.
Panel* TForm1::createPanel(int tag, const QRect& designed, const Anchors& anchors) {
    const QString n = QString::number(tag);
    auto* panel = Named(new Panel(tag, kPanelSize, this), QStringLiteral("Panel") + n);
    layout_.add(panel, designed, anchors);

    panel->addChild(
        Named(new CaptionLabel(QStringLiteral("Base")), QStringLiteral("Label%1Base").arg(n)),
        {8, 109, 24, 13}, kLeftBottomOwnSize);
    panel->addChild(
        Named(new CaptionLabel(QStringLiteral("Extra")), QStringLiteral("Label%1Extra").arg(n)),
        {8, 178, 24, 13}, kLeftBottomOwnSize);

    auto* group = Named(new KindGroup(), QStringLiteral("GroupBox") + n);
    panel->addChild(group, {80, 8, 65, 73}, kLeftTop);
    // The position here is the kind number that the button carries and that setTabOrders asks the
    // group for: Sector 0, Wall 1, Sprite 2.
    const char* kinds[] = {"Sector", "Wall", "Sprite"};
    for (int kind = 0; kind < 3; ++kind) {
        auto* button =
            Named(new KindButton(QString::fromLatin1(kinds[kind]), kind),
                  QStringLiteral("RadioButton%1_%2").arg(n, QString::fromLatin1(kinds[kind])));
        // Disabled at first, like RELOAD and the spin edit, because the panel holds no map yet.
        button->setEnabled(false);
        group->addButton(button, {8, 16 + 16 * kind, 49, 17});
    }

    panel->addChild(
        Named(new QPushButton(QStringLiteral("LOAD")), QStringLiteral("Button%1_LOAD").arg(n)),
        {8, 8, 65, 25}, kLeftTop);
    auto* reload =
        Named(new QPushButton(QStringLiteral("RELOAD")), QStringLiteral("Button%1_RELOAD").arg(n));
    reload->setEnabled(false);
    panel->addChild(reload, {8, 40, 65, 25}, kLeftTop);

    auto* base = Named(new HexBox(), QStringLiteral("RichEdit%1_Base").arg(n));
    base->setFont(FixedFont());
    panel->addChild(base, {8, 125, 336, 53}, kLeftRightBottom);
    auto* extra = Named(new HexBox(), QStringLiteral("RichEdit%1_Extra").arg(n));
    extra->setFont(FixedFont());
    panel->addChild(extra, {8, 194, 336, 68}, kLeftRightBottom);

    panel->addChild(
        Named(new ReportList(kSelectionInfoCaptions, 50, true), QStringLiteral("ListView") + n),
        {8, 266, 336, 118}, kLeftRightBottom);
    panel->addDockedChild(Named(new StatusLine(), QStringLiteral("StatusBar") + n), 19);

    auto* spin = Named(new SpinEdit(), QStringLiteral("SpinEdit") + n);
    spin->setEnabled(false);
    panel->addChild(spin, {80, 80, 65, 22}, kLeftTop);

    // The only child anchored on all four sides, so it takes up a change in the panel's height;
    // the controls below it keep their height and follow the bottom edge.
    panel->addChild(Named(new ReportList(kHeaderCaptions, 75, false),
                          QStringLiteral("ListView%1_Header").arg(n)),
                    {152, 8, 193, 113}, kAllSides);
    return panel;
}

// Links neighbours pairwise; the first widget is only remembered. Each panel gives its 3 kind
// buttons and then 7 controls, Panel1 before Panel2, and Memo1 closes the chain: 21 widgets, 20
// links.
void TForm1::setTabOrders() {
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const Panel* p : {Panel1, Panel2}) {
        const auto* group = Child<KindGroup>(p, kKindGroup);
        for (int kind = 0; kind < 3; ++kind) {
            chain(group->button(kind));
        }
        for (PanelChild child : {kLoadButton, kReloadButton, kBaseHexBox, kExtraHexBox,
                                 kSelectionInfoList, kIndexSpinEdit, kHeaderList}) {
            chain(p->child(child));
        }
    }
    chain(Memo1);
}

// The bad_alloc clause has to stand before the one for std::exception, its base class, or it would
// not be reached. The template is defined in this source file, so a call from another one would
// fail to link.
template <typename Handler>
void TForm1::guarded(Handler handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        qWarning("Tessary: out of memory");
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Not enough memory for this file."));
    } catch (const std::exception& error) {
        qWarning("Tessary: %s", error.what());
        QMessageBox::critical(this, windowTitle(), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Unknown error"));
    }
}

// A handler finds its panel from the control it is given, so each lambda keeps its own control by
// value. The inner lambda may capture by reference because guarded runs it before returning.
void TForm1::wirePanel(Panel* panel) {
    auto* load = Child<QPushButton>(panel, kLoadButton);
    connect(load, &QPushButton::clicked, this,
            [this, load] { guarded([&] { Button1_LOADClick(load); }); });
    auto* reload = Child<QPushButton>(panel, kReloadButton);
    connect(reload, &QPushButton::clicked, this,
            [this, reload] { guarded([&] { Button1_RELOADClick(reload); }); });
    // The signal delivers the clicked button, which stands in the group; PanelOfKindButton, not
    // PanelOf, leads from it to the panel.
    connect(Child<KindGroup>(panel, kKindGroup), &KindGroup::kindClicked, this,
            [this](KindButton* button) { guarded([&] { RadioButton_Click(button); }); });
    auto* spin = Child<SpinEdit>(panel, kIndexSpinEdit);
    connect(spin, &SpinEdit::changed, this,
            [this, spin] { guarded([&] { SpinEdit1Change(spin); }); });
    // Entering a box runs the same handler as changing its selection, so moving to the other box
    // triggers it even when no selection changes.
    for (PanelChild index : {kBaseHexBox, kExtraHexBox}) {
        auto* box = Child<HexBox>(panel, index);
        connect(box, &HexBox::entered, this,
                [this, box] { guarded([&] { RichEdit_SelectionChange(box); }); });
        connect(box, &HexBox::selectionChange, this,
                [this, box] { guarded([&] { RichEdit_SelectionChange(box); }); });
    }
}

void TForm1::FormCreate() {
    SetStartupValues(*state_);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The anchors come first: applied after FormResize, they would overwrite the split between the
    // panels.
    layout_.apply(event->size());
    FormResize();
}

// Keeps the tops and heights that layout_ has just set and replaces only horizontal values.
void TForm1::FormResize() {
    const PanelSplit split = SplitPanels(width(), Panel::kMinimumWidth);
    Panel1->resize(split.panel1Width, Panel1->height());
    Panel2->move(split.panel2Left, Panel2->y());
    Panel2->resize(split.panel2Width, Panel2->height());
}

}  // namespace tessary
