#pragma once

#include <cstdint>
#include <span>

// The ways the program advances a CRC-32 over bytes. Each takes and returns the CRC register,
// the running value before the final inversion (0xFFFFFFFF before the first byte), and every
// one gives the same register for the same bytes.
namespace tessary::Unit_CRC32 {

// One byte per step of the published table: the reference the others are tested against.
[[nodiscard]] std::uint32_t UpdateBytewise(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// Sixteen bytes per step, through fifteen more tables derived from the published one. Portable.
[[nodiscard]] std::uint32_t UpdateSliced(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// Whether this processor multiplies without carries (x86-64's PCLMULQDQ, with SSE4.1), as
// UpdateCarryless needs. Always false where the program is built without that path.
[[nodiscard]] bool HasCarrylessMultiply();

// Sixty-four bytes per step by folding four 128-bit lanes with carry-less multiplication, then
// the last bytes through UpdateSliced. Call it only where HasCarrylessMultiply() is true.
[[nodiscard]] std::uint32_t UpdateCarryless(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// Whether this processor also multiplies 256-bit vectors without carries (VPCLMULQDQ with
// AVX2), as UpdateMidCarryless needs. Always false where HasCarrylessMultiply() is.
[[nodiscard]] bool HasMidCarrylessMultiply();

// 128 bytes per step by folding four 256-bit lanes, then the last bytes as UpdateCarryless
// takes them. Call it only where HasMidCarrylessMultiply() is true.
[[nodiscard]] std::uint32_t UpdateMidCarryless(std::uint32_t crc,
                                               std::span<const std::uint8_t> bytes);

// Whether this processor also multiplies 512-bit vectors without carries (AVX-512 with
// VPCLMULQDQ), as UpdateWideCarryless needs. Always false where HasCarrylessMultiply() is.
[[nodiscard]] bool HasWideCarrylessMultiply();

// 256 bytes per step by folding four 512-bit lanes, then the last bytes as UpdateCarryless
// takes them. Call it only where HasWideCarrylessMultiply() is true.
[[nodiscard]] std::uint32_t UpdateWideCarryless(std::uint32_t crc,
                                                std::span<const std::uint8_t> bytes);

// The widest of the ways above that this processor has, chosen once.
[[nodiscard]] std::uint32_t UpdateFastest(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace tessary::Unit_CRC32
