/*
 * Compares two record slots byte by byte, flagging unequal positions in bitsets. The base areas
 * come first; the extra areas are compared only when both slots turn out to have an extra record.
 */
#include "diff/byte_differences.h"

#include <algorithm>
#include <cstddef>

#include "map/record_view.h"

namespace tessary {

namespace {

template <std::size_t N>
std::bitset<N> DifferingBytes(const std::array<std::uint8_t, N>& first,
                              const std::array<std::uint8_t, N>& second, std::int32_t length) {
    std::bitset<N> differing;
    // Clamped while still signed: a negative length cast to size_t would become huge and run past
    // the arrays.
    const auto end = static_cast<std::size_t>(std::clamp(length, 0, static_cast<std::int32_t>(N)));
    for (std::size_t k = 0; k < end; ++k) {
        differing[k] = first[k] != second[k];
    }
    return differing;
}

}  // namespace

ByteDifferences DiffBytes(const RecordSlot& first, const RecordSlot& second, std::int32_t baseSize,
                          std::int32_t extraSize) {
    ByteDifferences difference;
    difference.Base = DifferingBytes(first.Base, second.Base, baseSize);
    // DifferingBytes cuts its length itself, but HasExtraRecord is given this one, so it is cut
    // here.
    const std::int32_t indexedSize = std::min(baseSize, kBaseAreaSize);
    if (indexedSize >= 2) {
        difference.FirstHasExtra = HasExtraRecord(first, indexedSize);
        difference.SecondHasExtra = HasExtraRecord(second, indexedSize);
    }
    if (difference.FirstHasExtra && difference.SecondHasExtra) {
        difference.Extra = DifferingBytes(first.Extra, second.Extra, extraSize);
    }
    return difference;
}

}  // namespace tessary
