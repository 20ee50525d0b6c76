#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mapfile/map_observer.h"
#include "store/panel_store.h"

namespace tessary {

// The header values the program reads, from the descrambled header blocks.
struct MapHeader {
    // Where the player starts.
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    std::int32_t StartZ = 0;
    std::int16_t StartAngle = 0;
    std::int16_t StartSector = 0;
    // The game takes only three values here for a map's: 0 and two words of its own.
    std::uint32_t SongId = 0;
    std::int32_t MapRevisions = 0;
    std::array<std::int16_t, kKindCount> Counts{};        // NumSectors, NumWalls, NumSprites
    std::array<std::uint8_t, kKindCount> ExtraLengths{};  // xsector, xwall, xsprite
    std::int16_t SkyExponent = 0;
    std::int32_t TableLength = 0;

    [[nodiscard]] std::int16_t Count(ObjectKind kind) const { return Counts.at(KindIndex(kind)); }
    [[nodiscard]] std::uint8_t ExtraLength(ObjectKind kind) const {
        return ExtraLengths.at(KindIndex(kind));
    }
};

struct DecodeResult {
    MapHeader Header;
    std::array<std::int32_t, kKindCount> RecordsRead{};  // records consumed, stored or not
    bool Truncated = false;                              // a piece ran past the end of the file
    std::int32_t RunningOffset = 0;  // first byte not consumed by header, table and records
    std::int32_t FileSize = 0;
    std::uint32_t StoredCrc = 0;
    std::uint32_t ComputedCrc = 0;
    // The file's first bytes, which name the format; the decoding goes on whatever they hold.
    std::array<std::uint8_t, 4> Signature{};

    [[nodiscard]] bool CrcOk() const { return StoredCrc == ComputedCrc; }
    [[nodiscard]] bool HasMapSignature() const;
    [[nodiscard]] std::int32_t BytesLeft() const { return FileSize - RunningOffset; }
};

// Decodes a whole MAP file of at least kMinimumFileSize bytes into store: header blocks
// descrambled, every record descrambled into its slot with its extra record, the trailer's
// CRC compared. Writes each kind's Count and the slots 0..Count-1 and nothing else of the
// store; reports progress and its log lines (from the bytes-left line to the CRC verdict)
// to observer. Never reads or writes outside file and store, whatever the file holds.
// Throws std::invalid_argument for a file shorter than the minimum or over 2 GiB.
DecodeResult DecodeMap(std::span<const std::uint8_t> file, PanelStore& store,
                       MapObserver& observer);

}  // namespace tessary
