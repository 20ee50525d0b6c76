// Loading a map into a panel: LOAD, RELOAD and the load itself.
#include <QFile>
#include <QPushButton>

#include "mapfile/map_load.h"
#include "panel/load_display.h"
#include "panel/panel_controller.h"
#include "panel/panel_view.h"
#include "widgets/kind_group.h"
#include "widgets/open_dialog.h"
#include "widgets/spin_edit.h"
#include "widgets/status_line.h"

namespace tessary {

void PanelController::load() {
    OpenDialog& dialog = shared_.openDialog;
    if (!dialog.execute(view_.window())) {
        return;
    }
    loadMap(dialog.fileName());
    view_.statusBar->setText(dialog.fileName());
    view_.reloadButton->setEnabled(true);
}

void PanelController::reload() {
    // The panel's file becomes the dialog's file again, so the next LOAD starts from it.
    OpenDialog& dialog = shared_.openDialog;
    dialog.setFileName(view_.statusBar->text());
    loadMap(dialog.fileName());
    showRecord();
}

void PanelController::loadMap(const QString& fileName) {
    shared_.progress.reset();
    LoadDisplay display(shared_.progress, *view_.headerList);
    const LoadOutcome outcome = LoadMapFile(QFile::encodeName(fileName).toStdString(),
                                            FileSharing::Exclusive, store_, display);
    if (!outcome.Refused()) {
        enableKindsWithRecords();
    }
    memory_.LastHexBox = RecordArea::Base;
    shared_.progress.reset();
}

// After a load, only kinds with records can be chosen, and each kind's current index names one
// of its records.
void PanelController::enableKindsWithRecords() {
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store_.Table(kind);
        KindButton* button = view_.kindButton(kind);
        if (table.Count == 0) {
            button->setChecked(false);
            button->setEnabled(false);
            table.CurrentIndex = -1;
            if (store_.SelectedKind == kind) {
                // With no kind chosen, the change this write raises does nothing.
                store_.SelectedKind = NoKind;
                view_.indexSpinEdit->setValue(-1);
                view_.indexSpinEdit->setEnabled(false);
            }
        } else {
            button->setEnabled(true);
            if (table.CurrentIndex > table.Count - 1 || table.CurrentIndex == -1) {
                table.CurrentIndex = 0;
            }
        }
    }
}

}  // namespace tessary
