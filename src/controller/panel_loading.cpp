// Loading a map into a panel: LOAD, RELOAD and the load itself.
#include "controller/load_report.h"
#include "controller/panel_controller.h"
#include "controller/panel_view_port.h"
#include "controller/raised_flag.h"
#include "mapfile/map_load.h"

namespace tessary {

void PanelController::Load() {
    const std::optional<std::string> fileName = view_.AskForMapFile();
    if (!fileName) {
        return;
    }
    LoadFile(*fileName);
}

void PanelController::LoadFile(const std::string& fileName) {
    // The dialog remembers the file, so the next LOAD in either panel opens where it is.
    view_.SetDialogFileName(fileName);
    LoadMap(fileName);
    view_.SetStatusText(fileName);
    view_.EnableReload();
}

void PanelController::Reload() {
    // The panel's file becomes the dialog's file again, so the next LOAD starts from it.
    const std::string fileName = view_.StatusText();
    view_.SetDialogFileName(fileName);
    if (!LoadMap(fileName)) {
        // Nothing changed in the store; the record is drawn again from what it holds.
        ShowRecord();
    }
}

bool PanelController::LoadMap(const std::string& fileName) {
    ResetProgress();
    const ObjectKind shownBefore = store_.SelectedKind;
    LoadReport report(view_);
    const LoadOutcome outcome =
        LoadMapFile(fileName, FileSharing::Exclusive, store_.Loaded, report);
    if (!outcome.Refused()) {
        EnableKindsWithRecords();
    }
    memory_.LastHexBox = RecordArea::Base;
    ResetProgress();
    if (outcome.Refused()) {
        return false;
    }
    hasMap_ = true;
    names_.reset();
    mapFields_.reset();
    Tell(Event::MapLoaded);
    ShowLoadedRecord(shownBefore);
    return true;
}

// Gauge and bars back at zero, as before and after every load.
void PanelController::ResetProgress() {
    view_.SetGaugeProgress(0);
    for (ObjectKind kind : kAllKinds) {
        view_.SetKindBar(kind, 0);
    }
}

// After a load, only kinds with records can be chosen, and each kind's current index names one
// of its records.
void PanelController::EnableKindsWithRecords() {
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store_.Table(kind);
        const std::int32_t count = store_.Count(kind);
        if (count == 0) {
            view_.SetKindChecked(kind, false);
            view_.SetKindEnabled(kind, false);
            table.CurrentIndex = -1;
            if (store_.SelectedKind == kind) {
                // With no kind chosen, the change this write raises does nothing.
                store_.SelectedKind = NoKind;
                view_.SetIndexValue(-1);
                view_.SetIndexEnabled(false);
            }
        } else {
            view_.SetKindEnabled(kind, true);
            if (table.CurrentIndex > count - 1 || table.CurrentIndex == -1) {
                table.CurrentIndex = 0;
            }
        }
    }
}

// The boxes, the spin edit and the selection-info list would otherwise go on showing the
// previous map's record under the new file's name. The panel shows the chosen kind's record
// as choosing the kind does, but the user's focus stays where it was and the selection memory
// keeps what the load set: a load is no step through the records.
void PanelController::ShowLoadedRecord(ObjectKind shownBefore) {
    const RaisedFlag updating(updating_);
    if (store_.SelectedKind == NoKind) {
        if (shownBefore != NoKind) {
            ForgetShownRecord();
        }
        return;
    }
    const KindTable& table = store_.Table(store_.SelectedKind);
    const int maximum = store_.Count(store_.SelectedKind) - 1;
    view_.SetIndexMaximum(maximum);
    {
        const RaisedFlag quiet(quietIndex_);
        view_.SetIndexValue(table.CurrentIndex);
    }
    view_.SetIndexEnabled(maximum != 0);
    ShowRecord();

    const RecordArea area = *memory_.LastHexBox;
    view_.SelectHex(area, memory_.SelStart, memory_.SelLength);
    if (!Inspect(area)) {
        ClearSelectionInfo();
    }
}

// The new map has no record of the kind the panel showed: nothing of the old one may stay in
// view, nor red cells in the other panel that compare with it.
void PanelController::ForgetShownRecord() {
    view_.ShowHexText(RecordArea::Base, {});
    view_.ShowHexText(RecordArea::Extra, {});
    ClearSelectionInfo();
    if (other_->store_.SelectedKind != NoKind) {
        other_->ShowRecord();
    }
}

}  // namespace tessary
