#pragma once

#include <cstdint>
#include <span>

namespace tessary::Unit_CRC32 {

// CRC-32 (reflected, polynomial 0xEDB88320, as zip and PNG use it) of the first count bytes
// of buffer; 0 when count is below 1. A count beyond the buffer's end is cut to the buffer.
// Many bytes per step: by carry-less multiplication of the widest vectors the processor
// multiplies so (512, 256 or 128 bits), else through sixteen tables.
[[nodiscard]] std::uint32_t CalcCRC32(std::span<const std::uint8_t> buffer, std::int32_t count);

// The same CRC one byte per table step: the reference CalcCRC32 is tested against.
[[nodiscard]] std::uint32_t CalcCRC32Bytewise(std::span<const std::uint8_t> buffer,
                                              std::int32_t count);

}  // namespace tessary::Unit_CRC32
