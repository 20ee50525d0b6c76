#pragma once

#include <cstdint>
#include <span>

namespace tessary::Unit_CRC32 {

// CRC-32 (reflected, polynomial 0xEDB88320, as zip and PNG use it) of the first count bytes
// of buffer; 0 when count is below 1. A count beyond the buffer's end is cut to the buffer.
[[nodiscard]] std::uint32_t CalcCRC32(std::span<const std::uint8_t> buffer, std::int32_t count);

}  // namespace tessary::Unit_CRC32
