#pragma once

#include <array>
#include <cstdint>

#include "map/object_kind.h"

// A decoded map as one value: what every reader of a map (the window's panels, matching, the
// checks, the picture, tessary-dump) takes. The decoder fills it; nothing else writes it.
namespace tessary {

// Fixed capacity of every kind's records and of a record's two areas. Nothing from a file may
// reach past these.
inline constexpr std::int32_t kSlotCapacity = 8192;
inline constexpr std::int32_t kBaseAreaSize = 44;
inline constexpr std::int32_t kExtraAreaSize = 60;

// The header blocks' bytes: signature, version and the two scrambled blocks, up to the sky table.
inline constexpr std::int32_t kHeaderBytesSize = 171;
// The longest sky table a file can hold: 2^8 entries of two bytes for the largest exponent that
// describes a sky, and never more than the 255 its first byte can name otherwise.
inline constexpr std::int32_t kMaxSkyTableLength = 512;

// The first bytes of every map file.
inline constexpr std::array<std::uint8_t, 4> kMapSignature = {'B', 'L', 'M', 0x1A};

// One record's place: its descrambled fixed-size part, then its extra record.
struct RecordSlot {
    std::array<std::uint8_t, kBaseAreaSize> Base{};
    std::array<std::uint8_t, kExtraAreaSize> Extra{};
};

// The records of one kind, in file order.
struct KindRecords {
    // Records of this kind the file put into the slots, or the header's negative count, which
    // puts none there.
    std::int32_t Count = 0;
    std::array<RecordSlot, kSlotCapacity> Slots{};
};

// The header values the program reads, from the descrambled header blocks.
struct MapHeader {
    // Where the player starts.
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    std::int32_t StartZ = 0;
    std::int16_t StartAngle = 0;
    std::int16_t StartSector = 0;
    std::int32_t Visibility = 0;
    // The game takes only three values here for a map's: 0 and two words of its own.
    std::uint32_t SongId = 0;
    std::uint8_t ParallaxType = 0;
    std::int32_t MapRevisions = 0;
    std::array<std::int16_t, kKindCount> Counts{};        // NumSectors, NumWalls, NumSprites
    std::array<std::uint8_t, kKindCount> ExtraLengths{};  // xsector, xwall, xsprite
    std::int16_t SkyExponent = 0;
    std::int32_t TableLength = 0;
    // What the second header block holds besides the extra lengths, kept as it is: a name (the
    // original maps' copyright line) and the bytes after the lengths, where editors keep their
    // own notes.
    std::array<std::uint8_t, 64> Name{};
    std::array<std::uint8_t, 52> Pad{};

    [[nodiscard]] std::int16_t Count(ObjectKind kind) const { return Counts.at(KindIndex(kind)); }
    [[nodiscard]] std::uint8_t ExtraLength(ObjectKind kind) const {
        return ExtraLengths.at(KindIndex(kind));
    }
};

// A whole decoded map file: its header values, what the file itself was like (its size,
// signature and damage) and every kind's records. About 2.5 MB at full capacity; an aggregate of
// integers, so that zeroed memory is an empty map.
struct Map {
    MapHeader Header;

    std::array<std::int32_t, kKindCount> RecordsRead{};  // records consumed, stored or not
    bool Truncated = false;                              // a piece ran past the end of the file
    std::int32_t RunningOffset = 0;  // first byte not consumed by header, table and records
    std::int32_t FileSize = 0;
    std::uint32_t StoredCrc = 0;
    std::uint32_t ComputedCrc = 0;
    // The file's first bytes, which name the format; the decoding goes on whatever they hold.
    std::array<std::uint8_t, 4> Signature{};

    // What the file held beyond the values above, so that the map can be written back byte for
    // byte: the header blocks descrambled (Header's values are read from them, and written over
    // them again), and the sky table's first Header.TableLength bytes as stored.
    std::array<std::uint8_t, kHeaderBytesSize> HeaderBytes{};
    std::array<std::uint8_t, kMaxSkyTableLength> SkyTable{};

    std::array<KindRecords, kKindCount> Kinds{};

    [[nodiscard]] KindRecords& Records(ObjectKind kind) { return Kinds.at(KindIndex(kind)); }
    [[nodiscard]] const KindRecords& Records(ObjectKind kind) const {
        return Kinds.at(KindIndex(kind));
    }

    [[nodiscard]] bool CrcOk() const { return StoredCrc == ComputedCrc; }
    [[nodiscard]] bool HasMapSignature() const { return Signature == kMapSignature; }
    [[nodiscard]] std::int32_t BytesLeft() const { return FileSize - RunningOffset; }
    // Read, but not whole: a bad CRC, or records cut off by the end of the file.
    [[nodiscard]] bool Damaged() const { return !CrcOk() || Truncated; }
};

}  // namespace tessary
