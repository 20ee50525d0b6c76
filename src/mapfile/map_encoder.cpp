#include "mapfile/map_encoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "map/record_area.h"
#include "mapfile/map_format.h"
#include "mapfile/unit_crc32.h"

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

std::size_t EncodedSize(const Map& map) {
    std::size_t size = kHeaderBytesSize + static_cast<std::size_t>(map.Header.TableLength);
    for (ObjectKind kind : kAllKinds) {
        const KindRecords& records = map.Records(kind);
        const std::int32_t extraLength = map.Header.ExtraLength(kind);
        for (std::int32_t k = 0; k < records.Count; ++k) {
            const RecordSlot& slot = records.Slots.at(static_cast<std::size_t>(k));
            const std::int16_t extraIndex = ReadExtraIndex(
                std::span(slot.Base).first(static_cast<std::size_t>(BaseRecordLength(kind))));
            size += static_cast<std::size_t>(BaseRecordLength(kind));
            if (ExtraRecordFollows(extraLength, extraIndex)) {
                size += static_cast<std::size_t>(extraLength);
            }
        }
    }
    return size + mf::kTrailerSize;
}

// Writes a kind's records from at on and gives the end: each base record scrambled with its
// kind's key, then its extra record when it has one. The record's length is a constant, so that
// the compiler turns the XOR into vector operations.
template <std::size_t kLength>
std::uint8_t* WriteRecords(const Map& map, ObjectKind kind, std::uint8_t* at) {
    const KindRecords& records = map.Records(kind);
    const std::int32_t extraLength = map.Header.ExtraLength(kind);
    const std::uint8_t base =
        mf::RecordBase(kind, static_cast<std::uint8_t>(map.Header.MapRevisions & 0xFF));
    std::array<std::uint8_t, kLength> key{};
    for (std::size_t j = 0; j < kLength; ++j) {
        key[j] = static_cast<std::uint8_t>(base + j);
    }
    for (std::int32_t k = 0; k < records.Count; ++k) {
        const RecordSlot& slot = records.Slots[static_cast<std::size_t>(k)];
        for (std::size_t j = 0; j < kLength; ++j) {
            at[j] = static_cast<std::uint8_t>(slot.Base[j] ^ key[j]);
        }
        at += kLength;
        if (ExtraRecordFollows(extraLength, ReadExtraIndex(std::span(slot.Base).first(kLength)))) {
            std::memcpy(at, slot.Extra.data(), static_cast<std::size_t>(extraLength));
            at += extraLength;
        }
    }
    return at;
}

std::uint8_t* WriteKind(const Map& map, ObjectKind kind, std::uint8_t* at) {
    switch (kind) {
        case Sector:
            return WriteRecords<BaseRecordLength(Sector)>(map, kind, at);
        case Wall:
            return WriteRecords<BaseRecordLength(Wall)>(map, kind, at);
        case Sprite:
            return WriteRecords<BaseRecordLength(Sprite)>(map, kind, at);
        case NoKind:
            break;
    }
    return at;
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
    std::vector<std::uint8_t> file(EncodedSize(map));
    const std::array<std::uint8_t, kHeaderBytesSize> header = HeaderBlocks(map);
    std::copy_n(header.begin(), mf::kPlainPrefixEnd, file.begin());
    mf::Scramble(&header[mf::kPlainPrefixEnd], &file[mf::kPlainPrefixEnd],
                 mf::kHeaderBlockEnd - mf::kPlainPrefixEnd, mf::kHeaderBlockBase);
    mf::Scramble(&header[mf::kHeaderBlockEnd], &file[mf::kHeaderBlockEnd],
                 mf::kSecondBlockEnd - mf::kHeaderBlockEnd, header[mf::kNumWallsOffset]);
    std::uint8_t* at =
        std::copy_n(map.SkyTable.data(), map.Header.TableLength, file.data() + kHeaderBytesSize);
    for (ObjectKind kind : kAllKinds) {
        at = WriteKind(map, kind, at);
    }

    const std::size_t trailer = file.size() - mf::kTrailerSize;
    mf::WriteUInt32(&file[trailer],
                    Unit_CRC32::CalcCRC32(file, static_cast<std::int32_t>(trailer)));
    return file;
}

}  // namespace tessary
