/*
 * Turns a recipe into the bytes of a map file, and gives tests the folders and file access they
 * need around it. The header comes first, then the sky table, the sectors, walls and sprites with
 * their extra records, the remainder and a checksum. Values are placed in plain form and scrambled
 * afterwards, so whatever a later step needs from them is read before scrambling, and the checksum
 * covers the finished bytes. Temporary files share one folder per process.
 */
#include "map_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "mapfile/utf8_path.h"

namespace testmap {

namespace {

// Only the low byte of each product is kept. With revisions 7, sectors get 24 (280 - 256), walls
// 0x5D and sprites 0x7D.
std::uint8_t RecordBase(Kind kind, std::uint8_t r) {
    switch (kind) {
        case kSector:
            return static_cast<std::uint8_t>(r * 40);
        case kWall:
            return static_cast<std::uint8_t>((r * 40) | 0x4D);
        case kSprite:
            return static_cast<std::uint8_t>((r * 44) | 0x4D);
    }
    return 0;
}

void Scramble(std::uint8_t* bytes, std::size_t length, std::uint8_t base) {
    for (std::size_t j = 0; j < length; ++j) {
        // The key goes up by one per byte and wraps after 255. Since this is an exclusive or, a
        // second pass with the same base restores the bytes.
        bytes[j] ^= static_cast<std::uint8_t>(base + j);
    }
}

void Put16(std::vector<std::uint8_t>& bytes, int offset, std::int16_t value) {
    // Low byte first, so -1 is stored as FF FF; at() throws if the value would run past the end.
    bytes.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

Record MakeRecord(Kind kind, std::uint8_t seed, std::int16_t extraIndex, std::uint8_t extraSeed,
                  int extraLength) {
    Record record;
    const int length = kRecordLength.at(kind);
    for (int i = 0; i < length; ++i) {
        record.base.push_back(static_cast<std::uint8_t>(seed + i));
    }
    // The index replaces the last two seeded bytes. The extra bytes are made even for a negative
    // index, and WriteMap then leaves them out.
    record.base[length - 2] = static_cast<std::uint8_t>(extraIndex & 0xFF);
    record.base[length - 1] = static_cast<std::uint8_t>((extraIndex >> 8) & 0xFF);
    for (int i = 0; i < extraLength; ++i) {
        record.extra.push_back(static_cast<std::uint8_t>(extraSeed + i));
    }
    return record;
}

std::vector<std::uint8_t> ZeroSkyTable(int exponent) {
    // Each of the 2^p entries takes two bytes: exponent 3 gives 16 bytes, scrambled from base 16,
    // so the zeros are stored as 16 to 31.
    const int length = 2 << exponent;
    std::vector<std::uint8_t> table(length, 0);
    Scramble(table.data(), table.size(), static_cast<std::uint8_t>(length));
    return table;
}

std::vector<std::uint8_t> WriteMap(const MapRecipe& recipe) {
    std::vector<std::uint8_t> file(171, 0);
    std::copy(recipe.signature.begin(), recipe.signature.end(), file.begin());
    // These go in first, so the fields set below win where the offsets overlap.
    for (const auto& [offset, value] : recipe.headerBytes) {
        file.at(offset) = value;
    }
    Put16(file, 22, recipe.skyExponent);
    Put32(file, 33, static_cast<std::uint32_t>(recipe.revisions));
    for (int kind = 0; kind < 3; ++kind) {
        const auto given = static_cast<std::int16_t>(recipe.records[kind].size());
        // A count given in the recipe may differ from the number of records, which are all written
        // regardless.
        Put16(file, 37 + 2 * kind, recipe.counts[kind].value_or(given));
    }
    file[115] = recipe.extraLengths[kSector];
    file[111] = recipe.extraLengths[kWall];
    file[107] = recipe.extraLengths[kSprite];
    // This is the low byte of the wall count, 44 for 300 walls. It lies inside the first scrambled
    // stretch, bytes 6 to 42, so it must be taken before that is scrambled.
    const std::uint8_t secondBase = file[39];
    Scramble(&file[6], 37, 0x4D);
    Scramble(&file[43], 128, secondBase);

    // A table given by the recipe is written as it stands, without scrambling.
    const std::vector<std::uint8_t> table =
        recipe.storedTable.has_value() ? *recipe.storedTable : ZeroSkyTable(recipe.skyExponent);
    file.insert(file.end(), table.begin(), table.end());

    const auto r = static_cast<std::uint8_t>(recipe.revisions & 0xFF);
    for (int kind = 0; kind < 3; ++kind) {
        const int extraLength = recipe.extraLengths.at(kind);
        for (const Record& record : recipe.records[kind]) {
            std::vector<std::uint8_t> base = record.base;
            if (base.size() != static_cast<std::size_t>(kRecordLength.at(kind))) {
                throw std::invalid_argument("record of the wrong length");
            }
            // Read before scrambling, which changes these two bytes as well.
            const auto extraIndex =
                static_cast<std::int16_t>(base[base.size() - 2] | (base.back() << 8));
            Scramble(base.data(), base.size(), RecordBase(static_cast<Kind>(kind), r));
            file.insert(file.end(), base.begin(), base.end());
            if (extraIndex >= 0 && extraLength > 0) {
                std::vector<std::uint8_t> extra = record.extra;
                // Pads a short extra record with zeros and cuts a long one, so each takes exactly
                // the length the header states.
                extra.resize(static_cast<std::size_t>(extraLength), 0);
                file.insert(file.end(), extra.begin(), extra.end());
            }
        }
    }
    file.insert(file.end(), recipe.remainder.begin(), recipe.remainder.end());
    // A corrupt checksum differs from the right one in its lowest bit only.
    const std::uint32_t crc = Crc32(file) ^ (recipe.corruptCrc ? 0x1u : 0u);
    file.resize(file.size() + 4);
    Put32(file, file.size() - 4, crc);
    return file;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // Starting from all ones and inverting at the end makes empty input give 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

namespace {

// This process's folder under the system's temporary directory, made on first use and removed
// with everything in it when the process exits normally, so that test runs leave nothing behind.
class ProcessTempFolder {
  public:
    ProcessTempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tessary-tests-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ProcessTempFolder() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the original still uses it.
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

std::string TempFolder() {
    static const ProcessTempFolder folder;
    return tessary::Utf8FromPath(folder.path());
}

std::string WriteTempFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path =
        (tessary::PathFromUtf8(TempFolder()) / tessary::PathFromUtf8(name)).make_preferred();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream closes as the function returns, so the caller finds the written bytes in the
    // file.
    return tessary::Utf8FromPath(path);
}

std::string SampleMapsFolder() {
    const std::filesystem::path folder = tessary::PathFromUtf8(TESSARY_SAMPLE_MAPS);
    return std::filesystem::is_directory(folder) ? tessary::Utf8FromPath(folder) : std::string();
}

std::string RevisionsFolder() {
    const std::filesystem::path folder = tessary::PathFromUtf8(TESSARY_REVISIONS);
    return std::filesystem::is_directory(folder) ? tessary::Utf8FromPath(folder) : std::string();
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(tessary::PathFromUtf8(path), std::ios::binary);
    // A file that can't be opened gives an empty vector, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testmap
