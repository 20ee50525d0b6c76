/*
 * Creates a panel's controls under their designed names and places, then adds the shortcuts, the
 * context menus and the dropping of files. The constructor makes the controls first, because the
 * menus attach to the hex boxes and the header list. Shortcuts and actions are only created and
 * named here, for others to find and connect. A dropped file leaves the panel as the fileDropped
 * signal, and nothing is loaded here.
 */
#include "qt/views/panel_view.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <array>

#include "mapfile/header_values.h"
#include "qt/views/command_keys.h"
#include "qt/views/dropped_file.h"
#include "qt/widgets/caption_label.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/report_list.h"
#include "qt/widgets/spin_edit.h"
#include "qt/widgets/status_line.h"

namespace tessary {

namespace {

// Right only for Latin-1 text: each byte becomes one character, so a two-byte UTF-8 letter would
// show as two.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
QStringList Captions(const std::array<std::string_view, N>& names) {
    QStringList captions;
    for (const std::string_view name : names) {
        captions << Latin1(name);
    }
    return captions;
}

// A kind button's tag is its kind's index, as the designed window numbered its buttons.
int KindTag(ObjectKind kind) {
    // The tag is signed, which leaves negative values free to mean no kind; see kindOf.
    return static_cast<int>(KindIndex(kind));
}

// The name of a panel command's shortcut, before the panel's number.
QString ShortcutName(WindowCommand command) {
    switch (command) {
        case WindowCommand::Load:
            return QStringLiteral("LoadKey");
        case WindowCommand::Reload:
            return QStringLiteral("ReloadKey");
        case WindowCommand::NextDifference:
            return QStringLiteral("NextDifference");
        case WindowCommand::PreviousDifference:
            return QStringLiteral("PreviousDifference");
        case WindowCommand::ShowMap:
            return QStringLiteral("MapKey");
        case WindowCommand::NextListedChange:
            return QStringLiteral("NextListedChange");
        case WindowCommand::PreviousListedChange:
            return QStringLiteral("PreviousListedChange");
        case WindowCommand::ShowChangeList:
            return QStringLiteral("ChangesKey");
        case WindowCommand::ShowFields:
            return QStringLiteral("FieldsKey");
        default:
            // A command without a case gets an empty name, so its shortcut would be called just
            // "1" or "2". A new panel command needs a case above.
            return {};
    }
}

// Returns the control with its own type, so that creating, naming and assigning it fit in one
// expression without a cast.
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
    addChild(baseLabel, designed::kBaseLabel);
    extraLabel =
        Named(new CaptionLabel(QStringLiteral("Extra")), QStringLiteral("Label%1Extra").arg(n));
    addChild(extraLabel, designed::kExtraLabel);

    kindGroup = Named(new KindGroup(), QStringLiteral("GroupBox") + n);
    addChild(kindGroup, designed::kKindGroup);
    for (ObjectKind kind : kAllKinds) {
        const QString caption = Latin1(designed::kKindCaptions.at(KindIndex(kind)));
        auto* button = Named(new KindButton(caption, KindTag(kind)),
                             QStringLiteral("RadioButton%1_%2").arg(n, caption));
        // Starts disabled, as do RELOAD and the index edit below, while LOAD can be used at once.
        button->setEnabled(false);
        kindGroup->addButton(button, ToQRect(designed::KindButtonRect(kind)));
    }

    loadButton =
        Named(new QPushButton(QStringLiteral("LOAD")), QStringLiteral("Button%1_LOAD").arg(n));
    addChild(loadButton, designed::kLoadButton);
    reloadButton =
        Named(new QPushButton(QStringLiteral("RELOAD")), QStringLiteral("Button%1_RELOAD").arg(n));
    reloadButton->setEnabled(false);
    addChild(reloadButton, designed::kReloadButton);

    baseBox = Named(new HexBox(), QStringLiteral("RichEdit%1_Base").arg(n));
    addChild(baseBox, designed::kBaseBox);
    extraBox = Named(new HexBox(), QStringLiteral("RichEdit%1_Extra").arg(n));
    addChild(extraBox, designed::kExtraBox);

    selectionInfoList = Named(new ReportList(Captions(designed::kSelectionInfoCaptions),
                                             designed::kSelectionInfoCaptionWidth, true),
                              QStringLiteral("ListView") + n);
    addChild(selectionInfoList, designed::kSelectionInfoList);
    statusBar = Named(new StatusLine(), QStringLiteral("StatusBar") + n);
    // Docked rather than placed: only its height is given, not a rectangle.
    addDockedChild(statusBar, designed::kStatusBarHeight);

    indexSpinEdit = Named(new SpinEdit(), QStringLiteral("SpinEdit") + n);
    indexSpinEdit->setEnabled(false);
    addChild(indexSpinEdit, designed::kSpinEdit);

    headerList =
        Named(new ReportList(Captions(kHeaderRowNames), designed::kHeaderCaptionWidth, false),
              QStringLiteral("ListView%1_Header").arg(n));
    addChild(headerList, designed::kHeaderList);

    // Both calls come after the controls, since addMapMenus dereferences headerList, baseBox and
    // extraBox.
    addCommandKeys();
    addMapMenus();
    setAcceptDrops(true);
}

void PanelView::addCommandKeys() {
    for (const KeyCommand& key : kKeyCommands) {
        // Skipped commands keep a null entry in commandKeys_, so commandKey() returns null for
        // them.
        if (key.Context != CommandContext::Panel) {
            continue;
        }
        auto* shortcut = new QShortcut(KeySequenceOf(key), this);
        // Load in panel 2, for example, becomes "LoadKey2".
        shortcut->setObjectName(ShortcutName(key.Command) + QString::number(number()));
        // Each panel has its own: the key acts on the panel that holds the focus.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The command's value is the index, so there is one slot per command: with two keys for
        // the same command, commandKey() would find only the later one, though both shortcuts
        // would exist.
        commandKeys_.at(static_cast<std::size_t>(key.Command)) = shortcut;
    }
}

// The hex boxes keep their own menu (copy, select all) with "Show map", "Show changes" and
// "Show fields" below it.
void PanelView::addMapMenus() {
    // The panel owns these three actions, and the header list and both hex boxes share them. One
    // connection to an action therefore serves all the menus it appears in.
    showMapAction = new QAction(Latin1(kShowMapItem), this);
    showMapAction->setObjectName(QStringLiteral("ShowMap%1").arg(number()));
    showChangesAction = new QAction(Latin1(kShowChangesItem), this);
    showChangesAction->setObjectName(QStringLiteral("ShowChanges%1").arg(number()));
    showFieldsAction = new QAction(Latin1(kShowFieldsItem), this);
    showFieldsAction->setObjectName(QStringLiteral("ShowFields%1").arg(number()));
    // Qt builds this menu from the list's own actions. The hex boxes cannot use the same policy,
    // as it would replace their standard menu.
    headerList->setContextMenuPolicy(Qt::ActionsContextMenu);
    headerList->addAction(showMapAction);
    headerList->addAction(showChangesAction);
    headerList->addAction(showFieldsAction);
    for (HexBox* box : {baseBox, extraBox}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // box is captured by value, because the loop variable is gone by the time a menu is
        // requested.
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            QMenu* menu = box->createStandardContextMenu(at);
            menu->addSeparator();
            menu->addAction(showMapAction);
            menu->addAction(showChangesAction);
            menu->addAction(showFieldsAction);
            // Each request creates a new menu that the caller must free. popup() returns while the
            // menu is still open, so it cannot be deleted here and deletes itself on closing; the
            // added actions survive, being the panel's.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // The requested position is relative to the viewport of the scrolling box, not to its
            // frame, so the viewport has to map it.
            menu->popup(box->viewport()->mapToGlobal(at));
        });
    }
}

void PanelView::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the later moves and the drop only to a widget that accepted the enter event.
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void PanelView::dragMoveEvent(QDragMoveEvent* event) {
    // The whole check runs again for each move, including the look at the file system, so it
    // should stay cheap.
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void PanelView::dropEvent(QDropEvent* event) {
    // Checked once more, both to get the name and because the file may have vanished since the
    // drag entered.
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (!file) {
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(*file);
}

// The inverse of kindOf: both go through the tag, which holds the kind's index, so a button found
// for a kind gives that kind back.
KindButton* PanelView::kindButton(ObjectKind kind) const {
    return kindGroup->button(KindTag(kind));
}

ObjectKind PanelView::kindOf(const KindButton& button) {
    // The sign is tested before the cast, as -1 would otherwise become the largest size_t and be
    // taken for an index.
    return button.tag() < 0 ? NoKind : KindAt(static_cast<std::size_t>(button.tag()));
}

}  // namespace tessary
