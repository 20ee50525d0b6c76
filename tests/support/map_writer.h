#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Builds Blood MAP files for tests: records in, scrambled bytes with a CRC-32 trailer out. It
// scrambles on its own, independently of the program's decoder, so that a fault there shows.
namespace testmap {

enum Kind { kSector = 0, kWall = 1, kSprite = 2 };

inline constexpr std::array<int, 3> kRecordLength = {40, 32, 44};

struct Record {
    std::vector<std::uint8_t> base;  // the record's plain bytes, its extra index last
    std::vector<std::uint8_t>
        extra;  // written when the extra index is 0 or more; padded to the extra length
};

// A record of the kind whose bytes are seed, seed+1, ... with the given extra index in its
// last two bytes, and an extra record of bytes extraSeed, extraSeed+1, ...
Record MakeRecord(Kind kind, std::uint8_t seed, std::int16_t extraIndex,
                  std::uint8_t extraSeed = 0xA0, int extraLength = 60);

struct MapRecipe {
    std::array<std::uint8_t, 6> signature = {'B', 'L', 'M', 0x1A, 7, 0};
    std::int32_t revisions = 7;
    std::int16_t skyExponent = 0;
    std::array<std::uint8_t, 3> extraLengths = {60, 24, 56};  // xsector, xwall, xsprite
    // Header counts; by default the number of records given.
    std::array<std::optional<std::int16_t>, 3> counts;
    // The table as stored; by default 2 << skyExponent bytes holding zero entries.
    std::optional<std::vector<std::uint8_t>> storedTable;
    std::array<std::vector<Record>, 3> records;
    std::vector<std::uint8_t> remainder;  // plain bytes between the last record and the trailer
    bool corruptCrc = false;
    // Other descrambled header bytes to set, by file offset (6..170).
    std::vector<std::pair<int, std::uint8_t>> headerBytes;
};

// The file's bytes, trailer included.
std::vector<std::uint8_t> WriteMap(const MapRecipe& recipe);

// The stored table of 2^p zero entries for a sky exponent p.
std::vector<std::uint8_t> ZeroSkyTable(int exponent);

// Standard CRC-32, written here independently of the program's table.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// This process's temporary folder, made on first use and removed with its content when the
// process exits.
std::string TempFolder();

// Writes bytes to a fresh file in TempFolder() and returns its path; a name may hold folders,
// which are created. Names and paths are UTF-8, as the program takes them.
std::string WriteTempFile(const std::string& name, std::span<const std::uint8_t> bytes);

// The folder of real Blood maps beside the project, or empty when it is absent.
std::string SampleMapsFolder();
// The folder of consecutive versions of real maps (NAME-a.map, NAME-b.map), or empty when it is
// absent.
std::string RevisionsFolder();

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace testmap
