/*
 * Assembles the main window from two panels, one set of progress bars, a log and an open dialog,
 * and connects them to the controllers in a PanelPair. Clicks, drops, keys and selection changes
 * reach a panel's controller through guarded, where an exception ends as a message box. The map,
 * change and fields windows are made on first request and kept in QPointers, which turn null when
 * a window is deleted. Construction runs from controls to ports, controllers and connections; the
 * destructor removes the extra windows while the controllers still exist.
 */
#include "qt/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

#include "controller/map_file_dialog.h"
#include "controller/user_errors.h"
#include "controller/window_commands.h"
#include "layout/panel_split.h"
#include "qt/app/changes_window.h"
#include "qt/app/fields_window.h"
#include "qt/app/map_window.h"
#include "qt/views/panel_view.h"
#include "qt/widgets/fonts.h"
#include "qt/widgets/gauge.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/log_box.h"
#include "qt/widgets/open_dialog.h"
#include "qt/widgets/report_list.h"
#include "qt/widgets/smooth_bar.h"
#include "qt/widgets/spin_edit.h"

namespace tessary {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), layout_(kClientSize) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(designed::kWindowTitle.data(),
                                       static_cast<qsizetype>(designed::kWindowTitle.size())));
    setFont(FormFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The outer frame adds 8 × 27 pixels to the client area; the smallest window is 712 × 451.
    setMinimumSize(designed::kMinimumClientWidth, designed::kMinimumClientHeight);
    createControls();

    // The ports are built from the panels, progress_ and the dialog, so createControls has to run
    // first. Both panels report to the same progress strip and share one dialog.
    leftPort_ = std::make_unique<QtPanelViewPort>(*leftPanel_, progress_, *openDialog_);
    rightPort_ = std::make_unique<QtPanelViewPort>(*rightPanel_, progress_, *openDialog_);
    panels_ = std::make_unique<PanelPair>(*leftPort_, *rightPort_);
    connectPanel(*leftPanel_, panels_->Panel(1));
    connectPanel(*rightPanel_, panels_->Panel(2));
    // The signal covers the whole application, and followFocus picks out the changes that concern
    // a panel. It uses panels_, so it is connected after that is set.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { followFocus(now); });

    setTabOrders();
    move(designed::kWindowLeft, designed::kWindowTop);
    resize(kClientSize);
}

MainWindow::~MainWindow() {
    // A map window follows its panels' controllers, which go before the child windows would.
    for (QPointer<MapWindow>& window : mapWindows_) {
        // data() is null for a window already closed and deleted, or never opened, and deleting
        // null does nothing.
        delete window.data();
    }
    // Both destructors call Attach(nullptr) on controllers reached through panels_. Left to the
    // QWidget base class, they would run after this class's members are gone.
    delete changesWindow_.data();
    delete fieldsWindow_.data();
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // The controls outlive the controllers by a little: whatever they raise while they are
    // destroyed (a focus change, a text cleared) must not reach the controllers.
    for (QObject* child : findChildren<QObject*>()) {
        // Lambdas connected with this as their context count as connections to this, so the call
        // drops them too.
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void MainWindow::createControls() {
    gauge_ = new TGauge(this);
    gauge_->setObjectName(QStringLiteral("Gauge1_Total"));
    layout_.add(gauge_, ToQRect(designed::kGauge.rect), designed::kGauge.edges);
    leftPanel_ = createPanel(1, designed::kLeftPanel);
    rightPanel_ = createPanel(2, designed::kRightPanel);
    spriteBar_ = createBar(QStringLiteral("ProgressBar4"), designed::kBars.at(KindIndex(Sprite)));
    wallBar_ = createBar(QStringLiteral("ProgressBar3"), designed::kBars.at(KindIndex(Wall)));
    sectorBar_ = createBar(QStringLiteral("ProgressBar2"), designed::kBars.at(KindIndex(Sector)));
    log_ = new LogBox(this);
    log_->setObjectName(QStringLiteral("Memo1"));
    log_->setFont(LogFont());
    layout_.add(log_, ToQRect(designed::kLog.rect), designed::kLog.edges);
    // Filled in last, as it takes copies of the pointers made above. Sector, wall, sprite is the
    // order of KindIndex, the reverse of the order in which the bars are created.
    progress_ = {this, gauge_, {sectorBar_, wallBar_, spriteBar_}, log_};

    openDialog_ = new OpenDialog(this);
    openDialog_->setObjectName(QStringLiteral("OpenDialog1"));
    openDialog_->setProperty("defaultExt",
                             QStringLiteral("*.") + QString::fromLatin1(kMapFileExtension));
    QStringList filter;
    for (const FileFilter& entry : kMapFileFilters) {
        // Name and patterns go in by turns, so two entries join to
        // name1|patterns1|name2|patterns2.
        filter << QString::fromLatin1(entry.Name) << QString::fromLatin1(entry.Patterns);
    }
    openDialog_->setProperty("filter", filter.join(QLatin1Char('|')));
    openDialog_->setProperty("initialDir", QString::fromLatin1(kMapFileFolder));
}

PanelView* MainWindow::createPanel(int number, const designed::Place& place) {
    auto* panel = new PanelView(number, this);
    layout_.add(panel, ToQRect(place.rect), place.edges);
    return panel;
}

SmoothBar* MainWindow::createBar(const QString& name, const designed::Place& place) {
    auto* bar = new SmoothBar(this);
    bar->setObjectName(name);
    layout_.add(bar, ToQRect(place.rect), place.edges);
    return bar;
}

// Links the controls in one chain: panel 1's kind buttons and other controls, the same for panel
// 2, then the log.
void MainWindow::setTabOrders() {
    QWidget* previous = nullptr;
    // The first call only remembers its widget; each later one links the widget before it to its
    // own. Calls for a, b and c set the orders a to b and b to c.
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const PanelView* panel : {leftPanel_, rightPanel_}) {
        for (ObjectKind kind : kAllKinds) {
            chain(panel->kindButton(kind));
        }
        for (QWidget* control : std::initializer_list<QWidget*>{
                 panel->loadButton, panel->reloadButton, panel->baseBox, panel->extraBox,
                 panel->selectionInfoList, panel->indexSpinEdit, panel->headerList}) {
            chain(control);
        }
    }
    chain(log_);
}

// Runs handler at once and stops whatever it throws, since an exception must not pass through Qt's
// event loop. As handler is finished when this returns, the inner lambdas may capture the caller's
// locals by reference.
template <typename Handler>
void MainWindow::guarded(Handler handler) {
    try {
        handler();
    } catch (...) {
        // CaughtError takes no argument and learns of the exception only while it is being
        // handled, so the call must stay inside the catch block.
        const UserError error = CaughtError();
        // The length goes along because the text is not taken to end in a null character; %.*s
        // wants it as an int.
        const auto length = static_cast<int>(error.Text.size());
        // Running out of memory and raised errors also go to Qt's warning output. An error with
        // another cause is shown only in the message box.
        if (error.Cause == ErrorCause::NoMemory) {
            qWarning("Tessary: out of memory");
        } else if (error.Cause == ErrorCause::Raised) {
            qWarning("Tessary: %.*s", length, error.Text.data());
        }
        QMessageBox::critical(this, windowTitle(),
                              QString::fromLocal8Bit(error.Text.data(), length));
    }
}

void MainWindow::connectPanel(PanelView& view, PanelController& controller) {
    // The connected lambdas outlive this call, so they capture this pointer by value.
    PanelController* const panel = &controller;
    connect(view.loadButton, &QPushButton::clicked, this,
            [this, panel] { guarded([panel] { panel->Load(); }); });
    connect(view.reloadButton, &QPushButton::clicked, this,
            [this, panel] { guarded([panel] { panel->Reload(); }); });
    connect(view.kindGroup, &KindGroup::kindClicked, this, [this, panel](KindButton* button) {
        guarded([panel, button] { panel->ChooseKind(PanelView::kindOf(*button)); });
    });
    connect(&view, &PanelView::fileDropped, this, [this, panel](const QString& fileName) {
        guarded([panel, &fileName] { panel->LoadFile(fileName.toStdString()); });
    });
    // The keys do what the buttons do, and nothing while a button is disabled.
    connect(view.commandKey(WindowCommand::Load), &QShortcut::activated, view.loadButton,
            &QPushButton::click);
    connect(view.commandKey(WindowCommand::Reload), &QShortcut::activated, view.reloadButton,
            &QPushButton::click);
    connect(
        view.commandKey(WindowCommand::NextDifference), &QShortcut::activated, this,
        [this, panel] { guarded([panel] { panel->StepToDifference(SearchDirection::Forward); }); });
    connect(view.commandKey(WindowCommand::PreviousDifference), &QShortcut::activated, this,
            [this, panel] {
                guarded([panel] { panel->StepToDifference(SearchDirection::Backward); });
            });
    // One change list serves both panels, so StepFrom is told in which panel the key was pressed.
    ChangeListController* const changes = &panels_->Changes();
    connect(view.commandKey(WindowCommand::NextListedChange), &QShortcut::activated, this,
            [this, panel, changes] {
                guarded([panel, changes] { changes->StepFrom(*panel, SearchDirection::Forward); });
            });
    connect(view.commandKey(WindowCommand::PreviousListedChange), &QShortcut::activated, this,
            [this, panel, changes] {
                guarded([panel, changes] { changes->StepFrom(*panel, SearchDirection::Backward); });
            });
    connect(view.commandKey(WindowCommand::ShowChangeList), &QShortcut::activated, this,
            [this] { openChanges(); });
    connect(view.showChangesAction, &QAction::triggered, this, [this] { openChanges(); });
    // Copied out so that the lambdas hold a plain number and need no reference to view. It decides
    // which panel's fields or map are opened.
    const int number = view.number();
    connect(view.commandKey(WindowCommand::ShowFields), &QShortcut::activated, this,
            [this, number] { openFields(number); });
    connect(view.showFieldsAction, &QAction::triggered, this,
            [this, number] { openFields(number); });
    connect(view.commandKey(WindowCommand::ShowMap), &QShortcut::activated, this,
            [this, number] { openMap(number); });
    connect(view.showMapAction, &QAction::triggered, this, [this, number] { openMap(number); });
    connect(view.indexSpinEdit, &SpinEdit::changed, this,
            [this, panel] { guarded([panel] { panel->OnIndexChanged(); }); });
    for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        HexBox* box = view.hexBox(area);
        // One handler serves two signals: entering a box shows its bytes even when its selection
        // has not changed since.
        const auto inspect = [this, panel, area] {
            guarded([panel, area] { panel->OnSelectionChanged(area); });
        };
        connect(box, &HexBox::entered, this, inspect);
        connect(box, &HexBox::selectionChange, this, inspect);
        box->setCellToolTip([panel, area](int byteOffset) {
            return QString::fromStdString(panel->CellToolTip(area, byteOffset));
        });
    }
}

void MainWindow::openFiles(const std::vector<std::string>& fileNames) {
    // The first name goes to panel 1 and the second to panel 2; further names are ignored.
    for (std::size_t at = 0; at < fileNames.size() && at < 2; ++at) {
        PanelController& panel = panels_->Panel(static_cast<int>(at) + 1);
        // Each load is guarded by itself, so when the first file fails its error is shown and the
        // second is still loaded.
        guarded([&panel, &fileNames, at] { panel.LoadFile(fileNames[at]); });
    }
}

// Makes the window if there is none and brings it to the front. If make throws, guarded reports
// it, window stays null and so does the result, which callers have to expect.
template <typename Window, typename Make>
Window* MainWindow::bringUp(QPointer<Window>& window, Make make) {
    if (window.isNull()) {
        guarded([&window, &make] { window = make(); });
    }
    if (!window.isNull()) {
        // show alone would leave a window that is already open behind the others, hence raise and
        // activateWindow.
        window->show();
        window->raise();
        window->activateWindow();
    }
    return window.data();
}

MapWindow* MainWindow::openMap(int panel) {
    return bringUp(mapWindows_.at(static_cast<std::size_t>(panel - 1)), [this, panel] {
        // 3 - panel is the other panel: 3 - 1 = 2 and 3 - 2 = 1. The panel's number must be 1 or
        // 2, as at() throws for an index outside the array.
        return new MapWindow(panel, panels_->Panel(panel), panels_->Panel(3 - panel),
                             panels_->Changes(), this);
    });
}

ChangesWindow* MainWindow::openChanges() {
    return bringUp(changesWindow_, [this] { return new ChangesWindow(panels_->Changes(), this); });
}

ChangesWindow* MainWindow::changesWindow() const {
    return changesWindow_.data();
}

FieldsWindow* MainWindow::openFields(int panel) {
    // Set before the window is made, so a new one starts with this panel's fields; one already
    // open is switched to them.
    panels_->Fields().SetLeadingPanel(panel);
    return bringUp(fieldsWindow_, [this] { return new FieldsWindow(panels_->Fields(), this); });
}

FieldsWindow* MainWindow::fieldsWindow() const {
    return fieldsWindow_.data();
}

void MainWindow::followFocus(QWidget* now) {
    // Qt passes null when no widget has the focus, for instance after a switch to another
    // application. The leading panel then stays as it was.
    if (now == nullptr) {
        return;
    }
    for (PanelView* panel : {leftPanel_, rightPanel_}) {
        // False for widgets outside the panels, so typing in the fields window or clicking the log
        // does not change the leading panel.
        if (panel->isAncestorOf(now)) {
            guarded([this, panel] { panels_->Fields().SetLeadingPanel(panel->number()); });
        }
    }
}

// Null while the panel's map window is not open.
MapWindow* MainWindow::mapWindow(int panel) const {
    return mapWindows_.at(static_cast<std::size_t>(panel - 1)).data();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout places all controls by their edges first. splitPanels then sets the panels'
    // widths anew and reads back the heights and tops given here, so the order matters.
    layout_.apply(event->size());
    splitPanels();
}

// Each panel takes half the width, but never less than its minimum.
void MainWindow::splitPanels() {
    const PanelSplit split = SplitPanels(width(), Panel::kMinimumWidth);
    leftPanel_->resize(split.panel1Width, leftPanel_->height());
    // Only the left edge comes from the split; the top stays where the layout put it.
    rightPanel_->move(split.panel2Left, rightPanel_->y());
    rightPanel_->resize(split.panel2Width, rightPanel_->height());
}

}  // namespace tessary
