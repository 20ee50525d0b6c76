#include "store/panel_store.h"

namespace tessary {

namespace {

struct KindDefaults {
    std::int32_t maxCount;
    std::int32_t baseSize;
    std::int32_t extraSize;
};

// The wall's extra size is 23, one less than the 24 bytes that Blood's wall extra records
// take: the program has always shown 23 of them.
constexpr std::array<KindDefaults, kKindCount> kDefaults = {{
    {1024, 40, 60},
    {8192, 32, 23},
    {4096, 44, 56},
}};

}  // namespace

void SetStartupValues(PanelStore& store) {
    store.SelectedKind = NoKind;
    for (ObjectKind kind : kAllKinds) {
        const KindDefaults& defaults = kDefaults.at(static_cast<std::size_t>(kind));
        KindTable& table = store.Table(kind);
        table.MaxCount = defaults.maxCount;
        table.BaseSize = defaults.baseSize;
        table.ExtraSize = defaults.extraSize;
        table.CurrentIndex = -1;
    }
}

}  // namespace tessary
