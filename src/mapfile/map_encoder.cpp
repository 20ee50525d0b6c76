#include "mapfile/map_encoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "map/record_area.h"
#include "mapfile/combine_words.h"
#include "mapfile/map_format.h"
#include "mapfile/running_crc.h"

namespace tessary {

namespace mf = mapformat;

namespace {

// The descrambled header blocks with every value the program reads or merges written over
// the bytes they came from.
std::array<std::uint8_t, kHeaderBytesSize> HeaderBlocks(const Map& map) {
    std::array<std::uint8_t, kHeaderBytesSize> bytes = map.HeaderBytes;
    const MapHeader& header = map.Header;
    std::uint8_t* at = bytes.data();
    mf::WriteUInt32(at + mf::kStartXOffset, static_cast<std::uint32_t>(header.StartX));
    mf::WriteUInt32(at + mf::kStartYOffset, static_cast<std::uint32_t>(header.StartY));
    mf::WriteUInt32(at + mf::kStartZOffset, static_cast<std::uint32_t>(header.StartZ));
    mf::WriteInt16(at + mf::kStartAngleOffset, header.StartAngle);
    mf::WriteInt16(at + mf::kStartSectorOffset, header.StartSector);
    mf::WriteInt16(at + mf::kSkyExponentOffset, header.SkyExponent);
    mf::WriteUInt32(at + mf::kSongIdOffset, header.SongId);
    mf::WriteUInt32(at + mf::kMapRevisionsOffset, static_cast<std::uint32_t>(header.MapRevisions));
    mf::WriteInt16(at + mf::kNumSectorsOffset, header.Count(Sector));
    mf::WriteInt16(at + mf::kNumWallsOffset, header.Count(Wall));
    mf::WriteInt16(at + mf::kNumSpritesOffset, header.Count(Sprite));
    bytes.at(mf::kXSectorOffset) = header.ExtraLength(Sector);
    bytes.at(mf::kXWallOffset) = header.ExtraLength(Wall);
    bytes.at(mf::kXSpriteOffset) = header.ExtraLength(Sprite);
    return bytes;
}

// The most bytes the file can take: every record followed by an extra record. Writing into a
// buffer this long and cutting it to what was written spares a walk over every slot just to
// learn which records have one.
std::size_t MostEncodedSize(const Map& map) {
    std::size_t size = kHeaderBytesSize + static_cast<std::size_t>(map.Header.TableLength);
    for (ObjectKind kind : kAllKinds) {
        const auto count = static_cast<std::size_t>(std::max(map.Records(kind).Count, 0));
        size += count *
                static_cast<std::size_t>(BaseRecordLength(kind) +
                                         static_cast<std::int32_t>(map.Header.ExtraLength(kind)));
    }
    return size + mf::kTrailerSize;
}

// Where the records are written, and the CRC taken up behind them.
struct Output {
    std::uint8_t* at;
    std::uint8_t* end;  // of the records, where the trailer starts
    Unit_CRC32::RunningCrc& crc;
    const std::uint8_t* start;
};

// Writes a kind's records at output.at and moves it on: each base record scrambled with its
// kind's key, then its extra record when it has one; each piece is checksummed while it is
// still in the cache. The record's length is a constant, so that the compiler turns the XOR into
// vector operations.
template <std::size_t kLength>
void WriteRecords(const Map& map, ObjectKind kind, Output& output) {
    const KindRecords& records = map.Records(kind);
    const std::int32_t extraLength = map.Header.ExtraLength(kind);
    const std::uint8_t base =
        mf::RecordBase(kind, static_cast<std::uint8_t>(map.Header.MapRevisions & 0xFF));
    std::array<std::uint8_t, kLength> key{};
    for (std::size_t j = 0; j < kLength; ++j) {
        key[j] = static_cast<std::uint8_t>(base + j);
    }
    std::uint8_t* at = output.at;
    for (std::int32_t k = 0; k < records.Count; ++k) {
        const RecordSlot& slot = records.Slots[static_cast<std::size_t>(k)];
        mf::CombineWords<kLength>(at, slot.Base.data(), key.data(),
                                  [](auto a, auto b) { return a ^ b; });
        at += kLength;
        if (ExtraRecordFollows(extraLength, ReadExtraIndex(std::span(slot.Base).first(kLength)))) {
            // A whole slot's area in one fixed-size copy where the file has room for it: the
            // bytes past this record's length are written over by the next record.
            if (output.end - at >= kExtraAreaSize) {
                std::memcpy(at, slot.Extra.data(), kExtraAreaSize);
            } else {
                std::memcpy(at, slot.Extra.data(), static_cast<std::size_t>(extraLength));
            }
            at += extraLength;
        }
        output.crc.Reach(static_cast<std::size_t>(at - output.start));
    }
    output.at = at;
}

void WriteKind(const Map& map, ObjectKind kind, Output& output) {
    switch (kind) {
        case Sector:
            WriteRecords<BaseRecordLength(Sector)>(map, kind, output);
            break;
        case Wall:
            WriteRecords<BaseRecordLength(Wall)>(map, kind, output);
            break;
        case Sprite:
            WriteRecords<BaseRecordLength(Sprite)>(map, kind, output);
            break;
        case NoKind:
            break;
    }
}

}  // namespace

std::string EncodingRefusal(const Map& map) {
    if (!map.CrcOk()) {
        return "its CRC is bad";
    }
    if (map.Truncated) {
        return "it ends before its last record";
    }
    if (map.BytesLeft() != mf::kTrailerSize) {
        return std::to_string(map.BytesLeft() - mf::kTrailerSize) +
               " bytes stand between its records and its CRC";
    }
    for (ObjectKind kind : kAllKinds) {
        if (map.RecordsRead.at(KindIndex(kind)) > kSlotCapacity) {
            return "it holds more than " + std::to_string(kSlotCapacity) + " " +
                   std::string(KindName(kind)) + " records";
        }
        if (map.Header.ExtraLength(kind) > kExtraAreaSize) {
            return "its " + std::string(KindName(kind)) + " extra records are longer than " +
                   std::to_string(kExtraAreaSize) + " bytes";
        }
    }
    return {};
}

std::vector<std::uint8_t> EncodeMap(const Map& map) {
    for (ObjectKind kind : kAllKinds) {
        if (map.Header.ExtraLength(kind) > kExtraAreaSize) {
            throw std::invalid_argument("EncodeMap: extra records longer than a slot");
        }
    }
    if (map.Header.TableLength < 0 || map.Header.TableLength > kMaxSkyTableLength) {
        throw std::invalid_argument("EncodeMap: sky table out of range");
    }
    std::vector<std::uint8_t> file(MostEncodedSize(map));
    const std::array<std::uint8_t, kHeaderBytesSize> header = HeaderBlocks(map);
    std::copy_n(header.begin(), mf::kPlainPrefixEnd, file.begin());
    mf::Scramble(&header[mf::kPlainPrefixEnd], &file[mf::kPlainPrefixEnd],
                 mf::kHeaderBlockEnd - mf::kPlainPrefixEnd, mf::kHeaderBlockBase);
    mf::Scramble(&header[mf::kHeaderBlockEnd], &file[mf::kHeaderBlockEnd],
                 mf::kSecondBlockEnd - mf::kHeaderBlockEnd, header[mf::kNumWallsOffset]);
    Unit_CRC32::RunningCrc crc{file};
    Output output{
        .at = std::copy_n(map.SkyTable.data(), map.Header.TableLength,
                          file.data() + kHeaderBytesSize),
        .end = file.data() + file.size() - mf::kTrailerSize,
        .crc = crc,
        .start = file.data(),
    };
    for (ObjectKind kind : kAllKinds) {
        WriteKind(map, kind, output);
    }
    const auto trailer = static_cast<std::size_t>(output.at - file.data());
    file.resize(trailer + mf::kTrailerSize);
    mf::WriteUInt32(&file[trailer], crc.Finish(trailer));
    return file;
}

}  // namespace tessary
