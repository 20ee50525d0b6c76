/*
 * Builds one panel in the constructor: the controls are created, named after the panel's number
 * and placed by fixed rectangles with anchors. The kind buttons, the RELOAD button and the index
 * field start disabled. The drag handlers put what is dragged to the same DroppedFile test, and a
 * file that passes leaves as the fileDropped signal. A kind and its button are matched through the
 * button's tag, which the constructor sets and kindButton and kindOf read back.
 */
#include "panel/panel_view.h"

#include <QDropEvent>
#include <QPushButton>
#include <QShortcut>

#include <array>

#include "mapfile/header_values.h"
#include "panel/dropped_file.h"
#include "widgets/caption_label.h"
#include "widgets/hex_box.h"
#include "widgets/kind_group.h"
#include "widgets/report_list.h"
#include "widgets/spin_edit.h"
#include "widgets/status_line.h"

namespace tessary {

namespace {

constexpr Anchors kLeftTop{};
constexpr Anchors kAllSides{.right = true, .bottom = true};
// Edges left out keep the defaults of Anchors, so a control that is to follow the bottom edge has
// to switch top off itself.
constexpr Anchors kLeftRightBottom{.top = false, .right = true, .bottom = true};
constexpr Anchors kLeftBottomOwnSize{.top = false, .bottom = true, .keepsOwnSize = true};

// The order is the row order: the selection info is written by row number, so a caption moved here
// would stand beside another row's value.
const QStringList kSelectionInfoCaptions = {
    QStringLiteral("Selection"), QStringLiteral("8bitsign"), QStringLiteral("8bit"),
    QStringLiteral("16bitsign"), QStringLiteral("16bit"),    QStringLiteral("32bitsign"),
    QStringLiteral("32bit"),     QStringLiteral("binary"),
};

QStringList HeaderCaptions() {
    QStringList captions;
    for (const std::string_view name : kHeaderRowNames) {
        // A string_view need not end in a null character, so its size goes along.
        captions << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return captions;
}

// Indexed by KindIndex, so the order must follow it. The captions also become part of the buttons'
// object names, such as RadioButton1_Sector.
constexpr std::array<const char*, kKindCount> kKindCaptions = {"Sector", "Wall", "Sprite"};

// A kind button's tag is its kind's index, as the designed window numbered its buttons.
int KindTag(ObjectKind kind) {
    return static_cast<int>(KindIndex(kind));
}

QShortcut* PanelKey(const QKeySequence& keys, const QString& name, QWidget* panel) {
    // The panel is the shortcut's parent, which deletes it, and also the widget whose focus
    // decides whether the key fires.
    auto* shortcut = new QShortcut(keys, panel);
    shortcut->setObjectName(name);
    // Each panel has its own: the key acts on the panel that holds the focus.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

}  // namespace

PanelView::PanelView(int number, QWidget* parent) : Panel(number, kDesignedSize, parent) {
    const QString n = QString::number(number);
    setObjectName(QStringLiteral("Panel") + n);

    baseLabel =
        Named(new CaptionLabel(QStringLiteral("Base")), QStringLiteral("Label%1Base").arg(n));
    addChild(baseLabel, {8, 109, 24, 13}, kLeftBottomOwnSize);
    extraLabel =
        Named(new CaptionLabel(QStringLiteral("Extra")), QStringLiteral("Label%1Extra").arg(n));
    addChild(extraLabel, {8, 178, 24, 13}, kLeftBottomOwnSize);

    kindGroup = Named(new KindGroup(), QStringLiteral("GroupBox") + n);
    addChild(kindGroup, {80, 8, 65, 73}, kLeftTop);
    for (ObjectKind kind : kAllKinds) {
        const QString caption = QString::fromLatin1(kKindCaptions.at(KindIndex(kind)));
        // Tag, caption and position all come from the kind. Sector, Wall and Sprite have tags 0, 1
        // and 2 and so stand at y = 16, 32 and 48; the last ends at 48 + 17 = 65, inside the
        // group's height of 73.
        auto* button = Named(new KindButton(caption, KindTag(kind)),
                             QStringLiteral("RadioButton%1_%2").arg(n, caption));
        button->setEnabled(false);
        kindGroup->addButton(button, {8, 16 + 16 * KindTag(kind), 49, 17});
    }

    loadButton =
        Named(new QPushButton(QStringLiteral("LOAD")), QStringLiteral("Button%1_LOAD").arg(n));
    addChild(loadButton, {8, 8, 65, 25}, kLeftTop);
    reloadButton =
        Named(new QPushButton(QStringLiteral("RELOAD")), QStringLiteral("Button%1_RELOAD").arg(n));
    reloadButton->setEnabled(false);
    addChild(reloadButton, {8, 40, 65, 25}, kLeftTop);

    baseBox = Named(new HexBox(), QStringLiteral("RichEdit%1_Base").arg(n));
    // The rectangles below are stacked by hand: this box ends at 125 + 53 = 178, where the Extra
    // label begins. A new height here means moving what lies under it.
    addChild(baseBox, {8, 125, 336, 53}, kLeftRightBottom);
    extraBox = Named(new HexBox(), QStringLiteral("RichEdit%1_Extra").arg(n));
    addChild(extraBox, {8, 194, 336, 68}, kLeftRightBottom);

    selectionInfoList =
        Named(new ReportList(kSelectionInfoCaptions, 50, true), QStringLiteral("ListView") + n);
    addChild(selectionInfoList, {8, 266, 336, 118}, kLeftRightBottom);
    statusBar = Named(new StatusLine(), QStringLiteral("StatusBar") + n);
    addDockedChild(statusBar, 19);

    indexSpinEdit = Named(new SpinEdit(), QStringLiteral("SpinEdit") + n);
    indexSpinEdit->setEnabled(false);
    addChild(indexSpinEdit, {80, 80, 65, 22}, kLeftTop);

    headerList = Named(new ReportList(HeaderCaptions(), 75, false),
                       QStringLiteral("ListView%1_Header").arg(n));
    addChild(headerList, {152, 8, 193, 113}, kAllSides);

    nextDifferenceKey =
        PanelKey(QKeySequence(Qt::Key_F3), QStringLiteral("NextDifference") + n, this);
    // Qt matches the modifiers too, so F3 with Shift held raises this shortcut and not the one
    // above.
    previousDifferenceKey = PanelKey(QKeySequence(Qt::SHIFT | Qt::Key_F3),
                                     QStringLiteral("PreviousDifference") + n, this);
    loadKey = PanelKey(QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("LoadKey") + n, this);
    reloadKey = PanelKey(QKeySequence(Qt::Key_F5), QStringLiteral("ReloadKey") + n, this);
    // Without this Qt sends the panel no drag or drop events, and the three handlers below would
    // not run.
    setAcceptDrops(true);
}

void PanelView::dragEnterEvent(QDragEnterEvent* event) {
    // An event left unaccepted tells Qt that the panel does not take this drag.
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void PanelView::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void PanelView::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (!file) {
        return;
    }
    // Accepted before the signal, because directly connected receivers run inside the emit and may
    // take a while.
    event->acceptProposedAction();
    emit fileDropped(*file);
}

KindButton* PanelView::kindButton(ObjectKind kind) const {
    return kindGroup->button(KindTag(kind));
}

ObjectKind PanelView::kindOf(const KindButton& button) {
    // The sign is tested before the cast: a tag of -1 would turn into a huge index.
    return button.tag() < 0 ? NoKind : KindAt(static_cast<std::size_t>(button.tag()));
}

}  // namespace tessary
