#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "map/map.h"
#include "map/object_kind.h"

// Where things lie in a Blood MAP file (version 7, scrambled) and how its blocks are scrambled.
namespace tessary::mapformat {

inline constexpr std::int32_t kPlainPrefixEnd = 6;  // offsets 0..5: signature and version
inline constexpr std::array<std::uint8_t, 4> kSignature = kMapSignature;
inline constexpr std::int32_t kHeaderBlockEnd = 43;  // offsets 6..42, base 0x4D
inline constexpr std::uint8_t kHeaderBlockBase = 0x4D;
inline constexpr std::int32_t kSecondBlockEnd =
    kHeaderBytesSize;                              // offsets 43..170, base = low byte of NumWalls
inline constexpr std::int32_t kTableOffset = 171;  // the sky's tile offsets
inline constexpr std::int32_t kMinimumFileSize = 172;  // up to and including the table's first byte
inline constexpr std::int32_t kTrailerSize = 4;        // CRC-32 of everything before it

inline constexpr std::int32_t kStartXOffset = 6;  // signed 32-bit, as StartY and StartZ
inline constexpr std::int32_t kStartYOffset = 10;
inline constexpr std::int32_t kStartZOffset = 14;
inline constexpr std::int32_t kStartAngleOffset = 18;    // signed 16-bit
inline constexpr std::int32_t kStartSectorOffset = 20;   // signed 16-bit
inline constexpr std::int32_t kSkyExponentOffset = 22;   // signed 16-bit
inline constexpr std::int32_t kVisibilityOffset = 24;    // signed 32-bit
inline constexpr std::int32_t kSongIdOffset = 28;        // 32-bit
inline constexpr std::int32_t kParallaxTypeOffset = 32;  // 8-bit
inline constexpr std::int32_t kMapRevisionsOffset =
    33;  // signed 32-bit; its low byte keys the records
inline constexpr std::int32_t kNumSectorsOffset = 37;  // signed 16-bit
inline constexpr std::int32_t kNumWallsOffset = 39;    // signed 16-bit
inline constexpr std::int32_t kNumSpritesOffset = 41;  // signed 16-bit
inline constexpr std::int32_t kNameOffset = 43;        // 64 bytes, the second block's first
inline constexpr std::int32_t kXSpriteOffset = 107;    // length of every sprite extra record
inline constexpr std::int32_t kXWallOffset = 111;      // length of every wall extra record
inline constexpr std::int32_t kXSectorOffset = 115;    // length of every sector extra record
inline constexpr std::int32_t kPadOffset = 119;        // 52 bytes, to the block's end

// The sky table holds 2^p two-byte entries; exponents outside this range are not a sky the
// engine draws, and the table's length is then taken from its first byte.
inline constexpr std::int16_t kMaxSkyExponent = 8;
static_assert((2 << kMaxSkyExponent) <= kMaxSkyTableLength && 255 <= kMaxSkyTableLength);

// The rolling XOR base of each kind's records, from the low byte R of MapRevisions. Walls use
// the sector length 40 as their factor, as the game does.
[[nodiscard]] constexpr std::uint8_t RecordBase(ObjectKind kind, std::uint8_t revisionLowByte) {
    switch (kind) {
        case Sector:
            return static_cast<std::uint8_t>(revisionLowByte * 40);
        case Wall:
            return static_cast<std::uint8_t>((revisionLowByte * 40) | 0x4D);
        case Sprite:
            return static_cast<std::uint8_t>((revisionLowByte * 44) | 0x4D);
        case NoKind:
            break;
    }
    return 0;
}

// XORs byte j of a block with (base + j) mod 256. Source and destination may be the same.
inline void Descramble(const std::uint8_t* source, std::uint8_t* destination, std::int32_t length,
                       std::uint8_t base) {
    for (std::int32_t j = 0; j < length; ++j) {
        destination[j] = static_cast<std::uint8_t>(source[j] ^ static_cast<std::uint8_t>(base + j));
    }
}

// Descramble's inverse, which is the same XOR.
inline void Scramble(const std::uint8_t* source, std::uint8_t* destination, std::int32_t length,
                     std::uint8_t base) {
    Descramble(source, destination, length, base);
}

[[nodiscard]] inline std::int16_t ReadInt16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

[[nodiscard]] inline std::uint32_t ReadUInt32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void WriteInt16(std::uint8_t* bytes, std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(word >> 8);
}

inline void WriteUInt32(std::uint8_t* bytes, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace tessary::mapformat
