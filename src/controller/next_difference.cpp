/*
 * Walks one way from a record index and stops at the first slot whose compared bytes differ
 * between two record tables. The starting index itself is not tested, and the walk ends at the
 * tables' edge without wrapping round.
 */
#include "controller/next_difference.h"

#include <algorithm>
#include <cstddef>

#include "diff/byte_differences.h"
#include "map/record_area.h"
#include "map/record_view.h"

namespace tessary {

std::optional<std::int32_t> NextDifferingIndex(const KindRecords& first, const KindRecords& second,
                                               ObjectKind kind, std::int32_t from,
                                               SearchDirection direction) {
    const std::int32_t common = std::min(StoredRecordCount(first), StoredRecordCount(second));
    const auto differs = [&](std::int32_t index) {
        const auto slot = static_cast<std::size_t>(index);
        return DiffBytes(first.Slots.at(slot), second.Slots.at(slot), BaseRecordLength(kind),
                         ShownExtraLength(kind))
            .Any();
    };
    if (direction == SearchDirection::Forward) {
        // A start below -1 is raised to it, so from -5 the first index looked at is 0.
        for (std::int32_t index = std::max(from, -1) + 1; index < common; ++index) {
            if (differs(index)) {
                return index;
            }
        }
    } else {
        // With 10 common records and from at 25, the walk begins at 9.
        for (std::int32_t index = std::min(from, common) - 1; index >= 0; --index) {
            if (differs(index)) {
                return index;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tessary
