// Loading a map into a panel: LOAD, RELOAD and the load itself.
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>

#include "inspect/updating_scope.h"
#include "mapfile/map_load.h"
#include "panel/load_display.h"
#include "panel/panel_controller.h"
#include "panel/panel_view.h"
#include "widgets/hex_box.h"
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
    loadFile(dialog.fileName());
}

void PanelController::loadFile(const QString& fileName) {
    // The dialog remembers the file, so the next LOAD in either panel opens where it is.
    shared_.openDialog.setFileName(fileName);
    loadMap(fileName);
    view_.statusBar->setText(fileName);
    view_.reloadButton->setEnabled(true);
}

void PanelController::reload() {
    // The panel's file becomes the dialog's file again, so the next LOAD starts from it.
    OpenDialog& dialog = shared_.openDialog;
    dialog.setFileName(view_.statusBar->text());
    if (!loadMap(dialog.fileName())) {
        // Nothing changed in the store; the record is drawn again from what it holds.
        showRecord();
    }
}

bool PanelController::loadMap(const QString& fileName) {
    shared_.progress.reset();
    const ObjectKind shownBefore = store_.SelectedKind;
    LoadDisplay display(shared_.progress, *view_.headerList);
    const LoadOutcome outcome = LoadMapFile(QFile::encodeName(fileName).toStdString(),
                                            FileSharing::Exclusive, store_, display);
    if (!outcome.Refused()) {
        enableKindsWithRecords();
    }
    memory_.LastHexBox = RecordArea::Base;
    shared_.progress.reset();
    if (outcome.Refused()) {
        return false;
    }
    showLoadedRecord(shownBefore);
    return true;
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

// The boxes, the spin edit and the selection-info list would otherwise go on showing the
// previous map's record under the new file's name. The panel shows the chosen kind's record
// as choosing the kind does, but the user's focus stays where it was and the selection memory
// keeps what the load set: a load is no step through the records.
void PanelController::showLoadedRecord(ObjectKind shownBefore) {
    const UpdatingScope updating(shared_.updating);
    if (store_.SelectedKind == NoKind) {
        if (shownBefore != NoKind) {
            forgetShownRecord();
        }
        return;
    }
    const KindTable& table = store_.Table(store_.SelectedKind);
    SpinEdit& spin = *view_.indexSpinEdit;
    spin.setMaxValue(table.Count - 1);
    {
        // The index change would move the focus and remember a new selection.
        const QSignalBlocker quiet(spin);
        spin.setValue(table.CurrentIndex);
    }
    spin.setEnabled(spin.maxValue() != 0);
    showRecord();

    const RecordArea area = *memory_.LastHexBox;
    view_.hexBox(area)->setSelection(memory_.SelStart, memory_.SelLength);
    if (!inspect(area)) {
        clearSelectionInfo();
    }
}

// The new map has no record of the kind the panel showed: nothing of the old one may stay in
// view, nor red cells in the other panel that compare with it.
void PanelController::forgetShownRecord() {
    view_.baseBox->setPlainContent(QString());
    view_.extraBox->setPlainContent(QString());
    clearSelectionInfo();
    if (other_->store_.SelectedKind != NoKind) {
        other_->showRecord();
    }
}

}  // namespace tessary
