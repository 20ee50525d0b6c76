/*
 * Copies a map with only its stored records, lets the script edit them, then brings the header's
 * counts into line with the result.
 */
#include "edited_map.h"

#include <algorithm>

#include "map/record_view.h"
#include "map_edits.h"
#include "map_keeper.h"

namespace tessary::fuzz {

void CopyEdited(const Map& from, std::span<const std::uint8_t> script, Map& to) {
    CopyAllButSlots(from, to);
    for (const ObjectKind kind : kAllKinds) {
        const KindRecords& records = from.Records(kind);
        std::copy_n(records.Slots.begin(), StoredRecordCount(records),
                    to.Records(kind).Slots.begin());
    }
    ApplyEdits(script, to);
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = to.Records(kind).Count;
        // A negative Count is not written back, so the header keeps the count it has.
        if (count >= 0) {
            to.Header.Counts.at(KindIndex(kind)) = static_cast<std::int16_t>(count);
        }
    }
}

}  // namespace tessary::fuzz
