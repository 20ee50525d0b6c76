/*
 * Checks what the header states against the game's limits, against the records found, and against
 * what the decoder learned of the file's length and CRC. The checks read the counts as the header
 * states them, which in a file cut short may be more than the records that were read. Findings go
 * to the header as a whole, under the row names of kHeaderRowNames or a name given here. Each
 * check stands alone, reading the map and appending to the findings.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "check/checks.h"
#include "fields/game_values.h"
#include "fields/header_fields.h"
#include "fields/record_fields.h"
#include "mapfile/header_values.h"
#include "mapfile/map_format.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

namespace mf = mapformat;

std::string_view CountName(ObjectKind kind) {
    return kHeaderRowNames.at(static_cast<std::size_t>(CountRow(kind)));
}

std::string_view ExtraLengthName(ObjectKind kind) {
    return kHeaderRowNames.at(static_cast<std::size_t>(ExtraLengthRow(kind)));
}

std::string Hex(std::uint32_t value) {
    // Eight digits and the closing zero fit with room to spare.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%08X", static_cast<unsigned>(value));
    return text.data();
}

// The song id values the game takes for a map's ("Matt" in either byte order, and 0).
constexpr std::array<std::uint32_t, 3> kMapSongIds = {0, 0x7474614D, 0x4D617474};

bool IsMapSongId(std::uint32_t value) {
    return std::ranges::find(kMapSongIds, value) != kMapSongIds.end();
}

// The song id as the file stores it, scrambled with the header block.
std::uint32_t StoredSongId(std::uint32_t songId) {
    std::array<std::uint8_t, 4> bytes{};
    // Lowest byte first: 0x7474614D becomes 4D 61 74 74, the order in which the text "Matt" stands
    // in a file.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(songId >> (8 * i));
    }
    // Works in place, with the key that the song id's first byte has in the block: the block's
    // base key plus the distance from the block's start. The cast keeps the key to one byte.
    // Descramble is used here to scramble, which holds only while the operation is its own
    // inverse.
    mf::Descramble(
        bytes.data(), bytes.data(), 4,
        static_cast<std::uint8_t>(mf::kHeaderBlockBase + mf::kSongIdOffset - mf::kPlainPrefixEnd));
    return mf::ReadUInt32(bytes.data());
}

}  // namespace

void CountBeyondLimit(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = map.Header().Count(kind);
        const std::int32_t limit = FactsOf(kind).MaxCount;
        // Both ends are allowed, so a count equal to the limit passes.
        if (count < 0 || count > limit) {
            findings.Add(HeaderSubject(CountName(kind), count),
                         "is outside the game's 0 to " + std::to_string(limit) + " " +
                             std::string(KindName(kind)) + "s");
        }
    }
}

void SectorsWithoutWalls(const MapFields& map, Findings& findings) {
    const std::int32_t sectors = map.Header().Count(Sector);
    const std::int32_t walls = map.Header().Count(Wall);
    // A map with neither sectors nor walls is left alone here. Negative counts are taken as none.
    if (sectors > 0 && walls <= 0) {
        findings.Add(HeaderSubject(CountName(Wall), walls), "leaves the map's sectors no walls");
    } else if (walls > 0 && sectors <= 0) {
        findings.Add(HeaderSubject(CountName(Sector), sectors), "leaves the map's walls no sector");
    }
}

void StartSectorOutside(const MapFields& map, Findings& findings) {
    const std::int32_t start = map.Header().StartSector;
    const std::int32_t sectors = map.Header().Count(Sector);
    // Sectors count from 0, so with 10 sectors 9 is the last valid start, and with none any start
    // is reported.
    if (start < 0 || start >= sectors) {
        findings.Add(HeaderSubject(kHeaderRowNames.at(kStartSectorRow), start),
                     "is not a sector of the map's " + std::to_string(sectors));
    }
}

// The game reads the header block unscrambled when its song id is stored as one of the
// map's values, and refuses a map whose song id is none of them either way.
void SongIdRefused(const MapFields& map, Findings& findings) {
    const std::uint32_t songId = map.Header().SongId;
    // The header holds the song id after descrambling. A file that stores a map's value
    // unscrambled therefore shows some other number here, and scrambling that number again brings
    // back the stored one. Both forms have to fail before the map counts as refused.
    if (!IsMapSongId(songId) && !IsMapSongId(StoredSongId(songId))) {
        findings.Add(HeaderSubject(kSongIdName, songId),
                     "is not a map's (0, 7474614D or 4D617474 in hex): the game refuses the map "
                     "as corrupted");
    }
}

void SkyExponentOutOfRange(const MapFields& map, Findings& findings) {
    const std::int32_t exponent = map.Header().SkyExponent;
    // The exponent is a power of two: 8 would mean 256 offsets, which is just the size of the
    // table.
    if (exponent < 0 || exponent > mf::kMaxSkyExponent) {
        findings.Add(HeaderSubject(kSkyExponentName, exponent),
                     "is outside 0 to " + std::to_string(mf::kMaxSkyExponent) +
                         ": the game reads 2^" + std::to_string(exponent) +
                         " sky offsets into a table of 256");
    }
}

void ExtraLengthWrong(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t length = map.Header().ExtraLength(kind);
        // A differing length is reported only when some record of the kind has an extra one, since
        // otherwise no record is read by it. The first such record is named as the example.
        if (length == ExtraRecordLength(kind)) {
            continue;
        }
        if (!map.WithExtra(kind).empty()) {
            findings.Add(HeaderSubject(ExtraLengthName(kind), length),
                         "is not the game's " + std::to_string(ExtraRecordLength(kind)) + "-byte " +
                             std::string(ExtraLengthName(kind)) + ", which " +
                             RecordName(kind, map.WithExtra(kind).front()) + " has");
        }
    }
}

void CrcBad(const MapFields& map, Findings& findings) {
    if (!map.Decoded().CrcOk()) {
        // The subject carries no value, so the problem text begins with the stored CRC and the
        // line reads on from the field's name.
        findings.Add(HeaderSubject("CRC"), Hex(map.Decoded().StoredCrc) +
                                               " is stored, but the file's CRC is " +
                                               Hex(map.Decoded().ComputedCrc));
    }
}

void FileEndsEarly(const MapFields& map, Findings& findings) {
    if (!map.Decoded().Truncated) {
        return;
    }
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t read = map.Decoded().RecordsRead.at(KindIndex(kind));
        const std::int32_t count = map.Header().Count(kind);
        // Finds the kind in which the file ends. If 80 walls are stated and 30 were read, the wall
        // count is reported with 30.
        if (read < count) {
            findings.Add(HeaderSubject(CountName(kind), count),
                         "records are stated, but the file ends after " + std::to_string(read));
            // Kinds after this one are short as well, but only because of the same cut, so one
            // finding is enough.
            return;
        }
    }
    // All stated records were read although the file is cut, which leaves the sky's offsets as the
    // place of the cut.
    findings.Add(HeaderSubject("FileSize", map.Decoded().FileSize),
                 "bytes end within the sky's offsets");
}

// The game reads the CRC right after the last record, and takes the CRC of all but the file's
// last four bytes.
void BytesLeftOver(const MapFields& map, Findings& findings) {
    // What is left after the last record should be just the trailer. With 10 bytes left and a
    // trailer of 4, 6 are extra. A truncated file is passed over, as FileEndsEarly reports it.
    const std::int32_t extra = map.Decoded().BytesLeft() - mf::kTrailerSize;
    if (!map.Decoded().Truncated && extra > 0) {
        findings.Add(HeaderSubject("FileSize", map.Decoded().FileSize),
                     "bytes hold " + std::to_string(extra) +
                         " between the last record and the CRC: the game reads its CRC where "
                         "they start");
    }
}

// How many extra records of each kind a map holds, as a finding names them.
constexpr std::array<std::string_view, kKindCount> kExtraRecordsNames = {"xsectors", "xwalls",
                                                                         "xsprites"};

void TooManyExtraRecords(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const auto records = static_cast<std::int64_t>(map.WithExtra(kind).size());
        // Slot 0 is never given to a record, because extra indexes start at 1; a table of 512
        // slots has room for 511. This counts the records, while ExtraIndexUnusual looks at the
        // indexes they state.
        const std::int64_t room = fields::kExtraSlots.at(KindIndex(kind)) - 1;
        if (records > room) {
            findings.Add(HeaderSubject(kExtraRecordsNames.at(KindIndex(kind)), records),
                         "are more than the original game's " + std::to_string(room));
        }
    }
}

}  // namespace tessary::check::checks
