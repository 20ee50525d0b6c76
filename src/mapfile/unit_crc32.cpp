#include "mapfile/unit_crc32.h"

#include <algorithm>

#include "mapfile/crc32_update.h"

namespace tessary::Unit_CRC32 {

namespace {

// The first count bytes of buffer, cut to the buffer; empty when count is below 1.
std::span<const std::uint8_t> Counted(std::span<const std::uint8_t> buffer, std::int32_t count) {
    if (count < 1) {
        return {};
    }
    return buffer.first(std::min(static_cast<std::size_t>(count), buffer.size()));
}

}  // namespace

std::uint32_t CalcCRC32(std::span<const std::uint8_t> buffer, std::int32_t count) {
    if (count < 1) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes = Counted(buffer, count);
    constexpr std::uint32_t kStart = 0xFFFFFFFFu;
    if (Unit_CRC32::HasWideCarrylessMultiply()) {
        return ~Unit_CRC32::UpdateWideCarryless(kStart, bytes);
    }
    if (Unit_CRC32::HasCarrylessMultiply()) {
        return ~Unit_CRC32::UpdateCarryless(kStart, bytes);
    }
    return ~Unit_CRC32::UpdateSliced(kStart, bytes);
}

std::uint32_t CalcCRC32Bytewise(std::span<const std::uint8_t> buffer, std::int32_t count) {
    if (count < 1) {
        return 0;
    }
    return ~Unit_CRC32::UpdateBytewise(0xFFFFFFFFu, Counted(buffer, count));
}

}  // namespace tessary::Unit_CRC32
