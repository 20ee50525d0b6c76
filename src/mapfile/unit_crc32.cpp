/*
 * Computes CRC-32 by starting from all ones, running an update over the counted bytes and
 * inverting the result. CalcCRC32 goes through UpdateFastest, which settles on one implementation
 * at its first call; CalcCRC32Bytewise bypasses that choice.
 */
#include "mapfile/unit_crc32.h"

#include <algorithm>

#include "mapfile/crc32_update.h"

namespace tessary::Unit_CRC32 {

namespace {

// The first count bytes of buffer, cut to the buffer; empty when count is below 1.
std::span<const std::uint8_t> Counted(std::span<const std::uint8_t> buffer, std::int32_t count) {
    // Cast to size_t, a count of -1 would turn huge and select the whole buffer.
    if (count < 1) {
        return {};
    }
    return buffer.first(std::min(static_cast<std::size_t>(count), buffer.size()));
}

using Update = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

Update FastestWay() {
    if (HasWideCarrylessMultiply()) {
        return UpdateWideCarryless;
    }
    if (HasMidCarrylessMultiply()) {
        return UpdateMidCarryless;
    }
    if (HasCarrylessMultiply()) {
        return UpdateCarryless;
    }
    return UpdateSliced;
}

}  // namespace

std::uint32_t UpdateFastest(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    // Initialised once, even with concurrent first callers. crc passes in and out uninverted, so a
    // buffer can be fed in pieces.
    static const Update fastest = FastestWay();
    return fastest(crc, bytes);
}

std::uint32_t CalcCRC32(std::span<const std::uint8_t> buffer, std::int32_t count) {
    if (count < 1) {
        return 0;
    }
    return ~UpdateFastest(0xFFFFFFFFu, Counted(buffer, count));
}

std::uint32_t CalcCRC32Bytewise(std::span<const std::uint8_t> buffer, std::int32_t count) {
    if (count < 1) {
        return 0;
    }
    return ~Unit_CRC32::UpdateBytewise(0xFFFFFFFFu, Counted(buffer, count));
}

}  // namespace tessary::Unit_CRC32
