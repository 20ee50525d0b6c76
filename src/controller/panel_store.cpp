/*
 * Puts a panel's store into its state before any map is loaded.
 */
#include "controller/panel_store.h"

#include "map/record_area.h"

namespace tessary {

void SetStartupValues(PanelStore& store) {
    store.SelectedKind = NoKind;
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store.Table(kind);
        table.MaxCount = FactsOf(kind).MaxCount;
        table.BaseSize = BaseRecordLength(kind);
        table.ExtraSize = ShownExtraLength(kind);
        // No current record; a load that finds records of the kind makes it 0.
        table.CurrentIndex = -1;
    }
}

}  // namespace tessary
