#include "store/panel_store.h"

#include <array>

#include "store/record_layout.h"

namespace tessary {

namespace {

// The most records of each kind the game itself holds.
constexpr std::array<std::int32_t, kKindCount> kMaxCounts = {1024, 8192, 4096};

}  // namespace

void SetStartupValues(PanelStore& store) {
    store.SelectedKind = NoKind;
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store.Table(kind);
        table.MaxCount = kMaxCounts.at(static_cast<std::size_t>(kind));
        table.BaseSize = BaseRecordLength(kind);
        table.ExtraSize = ShownExtraLength(kind);
        table.CurrentIndex = -1;
    }
}

}  // namespace tessary
