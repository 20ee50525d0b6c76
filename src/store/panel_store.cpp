/*
 * Copies each kind's limit and record sizes from the shared layout facts into its table; a wall's
 * becomes 32 base and 23 extra bytes.
 */
#include "store/panel_store.h"

#include "store/record_layout.h"

namespace tessary {

void SetStartupValues(PanelStore& store) {
    store.SelectedKind = NoKind;
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store.Table(kind);
        table.MaxCount = FactsOf(kind).MaxCount;
        table.BaseSize = BaseRecordLength(kind);
        table.ExtraSize = ShownExtraLength(kind);
        table.CurrentIndex = -1;
    }
}

}  // namespace tessary
