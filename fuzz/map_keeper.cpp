/*
 * Gives each input the same starting map without copying all of it. The constructors make the kept
 * and live maps equal, slots included; after a load, Restore copies back the slots it wrote and
 * then everything else, so the two are equal again.
 */
#include "map_keeper.h"

#include <algorithm>

#include "mapfile/map_decoder.h"
#include "mapfile/map_observer.h"

namespace tessary::fuzz {

MapKeeper::MapKeeper() : kept_(std::make_unique<Map>()), live_(std::make_unique<Map>()) {}

MapKeeper::MapKeeper(std::span<const std::uint8_t> file) : MapKeeper() {
    MapObserver quiet;
    DecodeMap(file, *kept_, quiet);
    *live_ = *kept_;
}

// The slots must come first: SlotsWritten reads the live map's RecordsRead, which CopyAllButSlots
// then replaces with the kept map's.
void MapKeeper::Restore(bool decoded) {
    if (decoded) {
        // Live's records read are the last file's, so this reaches every slot it wrote.
        for (ObjectKind kind : kAllKinds) {
            const auto written = static_cast<std::size_t>(SlotsWritten(*live_, kind));
            std::copy_n(kept_->Records(kind).Slots.begin(), written,
                        live_->Records(kind).Slots.begin());
        }
    }
    CopyAllButSlots(*kept_, *live_);
}

std::int32_t SlotsWritten(const Map& map, ObjectKind kind) {
    // The clamp keeps the copy inside the slots: a negative number read gives 0, one above
    // kSlotCapacity gives kSlotCapacity.
    return std::clamp(map.RecordsRead.at(KindIndex(kind)), 0, kSlotCapacity);
}

void CopyAllButSlots(const Map& from, Map& to) {
    to.Header = from.Header;
    to.RecordsRead = from.RecordsRead;
    to.Truncated = from.Truncated;
    to.RunningOffset = from.RunningOffset;
    to.FileSize = from.FileSize;
    to.StoredCrc = from.StoredCrc;
    to.ComputedCrc = from.ComputedCrc;
    to.Signature = from.Signature;
    to.HeaderBytes = from.HeaderBytes;
    to.SkyTable = from.SkyTable;
    for (ObjectKind kind : kAllKinds) {
        to.Records(kind).Count = from.Records(kind).Count;
    }
}

}  // namespace tessary::fuzz
