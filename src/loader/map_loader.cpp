// Loading a map into a panel: the LOAD button and the load itself.
#include <QFile>
#include <QPushButton>

#include "app/form1.h"
#include "app/panel_children.h"
#include "loader/load_display.h"
#include "mapfile/map_load.h"
#include "widgets/gauge.h"
#include "widgets/hex_box.h"
#include "widgets/log_box.h"
#include "widgets/open_dialog.h"
#include "widgets/report_list.h"
#include "widgets/smooth_bar.h"
#include "widgets/spin_edit.h"
#include "widgets/status_line.h"

namespace tessary {

void TForm1::Button1_LOADClick(QWidget* Sender) {
    // Cancelling returns before anything in the panel changes.
    if (!OpenDialog1->execute(this)) {
        return;
    }
    MAPLoad(Sender);
    const Panel* panel = PanelOf(Sender);
    // RELOAD later takes the file name from this text, so it has to stay exactly as the dialog
    // gave it.
    Child<StatusLine>(panel, kStatusBar)->setText(OpenDialog1->fileName());
    Child<QPushButton>(panel, kReloadButton)->setEnabled(true);
}

// Reads the file named in OpenDialog1 into the store picked by the panel's tag. LOAD and RELOAD
// both set that name before calling, so Sender only has to lead to the panel.
void TForm1::MAPLoad(QWidget* Sender) {
    Panel* panel = PanelOf(Sender);
    const int n = panel->tag();
    Gauge1_Total->setProgress(0);
    for (SmoothBar* bar : {ProgressBar2, ProgressBar3, ProgressBar4}) {
        bar->setValue(0);
    }

    LoadDisplay display(this, Memo1, Gauge1_Total, {ProgressBar2, ProgressBar3, ProgressBar4},
                        Child<ReportList>(panel, kHeaderList));
    const LoadOutcome outcome = LoadMapFile(
        QFile::encodeName(OpenDialog1->fileName()).toStdString(), state_->Store(n), display);
    // A refused load skips the pass, so the kind buttons, the index box and the current indexes
    // are not adjusted here.
    if (!outcome.Refused()) {
        applyPostLoadPass(panel);
    }

    // Done after a refused load as well: the panel's memory points at its base hex box again,
    // while SelStart and SelLength are not touched.
    state_->Memory(n).LastHexBox = Child<HexBox>(panel, kBaseHexBox);
    Gauge1_Total->setProgress(0);
    for (SmoothBar* bar : {ProgressBar2, ProgressBar3, ProgressBar4}) {
        bar->setValue(0);
    }
}

// After a load, only kinds with records can be chosen, and each kind's current index names one
// of its records.
void TForm1::applyPostLoadPass(Panel* panel) {
    PanelStore& store = state_->Store(panel->tag());
    const auto* group = Child<KindGroup>(panel, kKindGroup);
    auto* spin = Child<SpinEdit>(panel, kIndexSpinEdit);
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store.Table(kind);
        KindButton* button = group->button(kind);
        if (table.Count == 0) {
            button->setChecked(false);
            button->setEnabled(false);
            table.CurrentIndex = -1;
            // The index box is reset only when the emptied kind was the chosen one; losing another
            // kind leaves it alone.
            if (store.SelectedKind == kind) {
                // With no kind chosen, the change this write raises does nothing.
                store.SelectedKind = NoKind;
                spin->setValue(-1);
                spin->setEnabled(false);
            }
        } else {
            button->setEnabled(true);
            // With a Count of 5, index 4 is kept, while 5 or -1 becomes 0.
            if (table.CurrentIndex > table.Count - 1 || table.CurrentIndex == -1) {
                table.CurrentIndex = 0;
            }
        }
    }
}

}  // namespace tessary
