// The index change: another record of the chosen kind shown, with the last selection put back
// into the box where it was made.
#include <algorithm>

#include "app/form1.h"
#include "app/panel_children.h"
#include "inspect/updating_scope.h"
#include "widgets/hex_box.h"
#include "widgets/spin_edit.h"

namespace tessary {

void TForm1::SpinEdit1Change(QWidget* Sender) {
    const Panel* panel = PanelOf(Sender);
    const int n = panel->tag();
    PanelStore& store = state_->Store(n);
    if (store.SelectedKind == NoKind) {
        return;
    }
    const SelectionMemoryEntry& memory = state_->Memory(n);
    {
        const UpdatingScope updating(state_->Updating);
        KindTable& table = store.Table(static_cast<ObjectKind>(store.SelectedKind));
        // The text may hold any number while the user types; only records the panel holds are
        // shown. A kind without records keeps no index.
        if (table.Count > 0) {
            table.CurrentIndex =
                std::clamp(static_cast<SpinEdit*>(Sender)->value(), 0, table.Count - 1);
        }
        ShowData(Sender);
        if (memory.LastHexBox == nullptr) {
            return;
        }
        memory.LastHexBox->setFocus();
        memory.LastHexBox->setSelStart(memory.SelStart);
        memory.LastHexBox->setSelLength(memory.SelLength);
    }
    RichEdit_SelectionChange(memory.LastHexBox);
}

}  // namespace tessary
