#include <array>
#include <cstddef>

#include "mapfile/crc32_table.h"
#include "mapfile/crc32_update.h"

namespace tessary::Unit_CRC32 {

namespace {

constexpr std::size_t kSlices = 16;
using SliceTables = std::array<std::array<std::uint32_t, 256>, kSlices>;

// Table k gives the register's change for a byte followed by k zero bytes: the published table
// advanced k more steps over zeros.
constexpr SliceTables MakeSliceTables() {
    SliceTables tables{};
    tables[0] = kTable;
    for (std::size_t k = 1; k < kSlices; ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t previous = tables[k - 1][i];
            tables[k][i] = (previous >> 8) ^ kTable[previous & 0xFFu];
        }
    }
    return tables;
}

constexpr SliceTables kSliceTables = MakeSliceTables();

}  // namespace

std::uint32_t UpdateBytewise(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        crc = kTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    }
    return crc;
}

std::uint32_t UpdateSliced(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    const auto& t = kSliceTables;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= kSlices; left -= kSlices, p += kSlices) {
        // The register meets the first four bytes; each of the sixteen bytes then contributes
        // its change for the bytes still to follow it in this step.
        const std::uint32_t first =
            crc ^
            (static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
        crc = t[15][first & 0xFFu] ^ t[14][(first >> 8) & 0xFFu] ^ t[13][(first >> 16) & 0xFFu] ^
              t[12][first >> 24] ^ t[11][p[4]] ^ t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^
              t[7][p[8]] ^ t[6][p[9]] ^ t[5][p[10]] ^ t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]] ^
              t[1][p[14]] ^ t[0][p[15]];
    }
    return UpdateBytewise(crc, {p, left});
}

}  // namespace tessary::Unit_CRC32
