/*
 * Keeps two stores equal between inputs: the constructors fill the kept one and copy it whole to
 * the live one, and Restore then repairs only the slots a decode reached.
 */
#include "store_keeper.h"

#include <algorithm>

#include "mapfile/map_observer.h"

namespace tessary::fuzz {

StoreKeeper::StoreKeeper()
    : kept_(std::make_unique<PanelStore>()), live_(std::make_unique<PanelStore>()) {
    SetStartupValues(*kept_);
    *live_ = *kept_;
}

StoreKeeper::StoreKeeper(std::span<const std::uint8_t> map) : StoreKeeper() {
    MapObserver quiet;
    // Decoded once, into the kept store; the live one gets its state by copying.
    DecodeMap(map, *kept_, quiet);
    *live_ = *kept_;
}

void StoreKeeper::Restore(const std::optional<DecodeResult>& result) {
    live_->SelectedKind = kept_->SelectedKind;
    for (ObjectKind kind : kAllKinds) {
        const KindTable& kept = kept_->Table(kind);
        KindTable& live = live_->Table(kind);
        live.MaxCount = kept.MaxCount;
        live.BaseSize = kept.BaseSize;
        live.ExtraSize = kept.ExtraSize;
        live.Count = kept.Count;
        live.CurrentIndex = kept.CurrentIndex;
        // Without a result only the table fields are put back.
        if (result.has_value()) {
            const auto written = static_cast<std::size_t>(SlotsWritten(*result, kind));
            std::copy_n(kept.Slots.begin(), written, live.Slots.begin());
        }
    }
}

std::int32_t SlotsWritten(const DecodeResult& result, ObjectKind kind) {
    // RecordsRead is held between zero and the slot capacity, so the copy in Restore stays inside
    // Slots.
    return std::clamp(result.RecordsRead.at(KindIndex(kind)), 0, kSlotCapacity);
}

}  // namespace tessary::fuzz
