#include "mapfile/map_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapfile/map_layout.h"
#include "mapfile/unit_crc32.h"
#include "store/record_layout.h"

namespace tessary {

namespace ml = maplayout;

namespace {

std::string KindCapitalised(ObjectKind kind) {
    std::string name(KindName(kind));
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// One pass over the file. The descrambled copy mirrors the file offset for offset, one byte
// longer, and is where header values and extra indexes are read from.
class Decoder {
  public:
    Decoder(std::span<const std::uint8_t> file, PanelStore& store, MapObserver& observer)
        : file_(file),
          size_(static_cast<std::int32_t>(file.size())),
          copy_(file.size() + 1, 0),
          store_(store),
          observer_(observer) {
        result_.FileSize = size_;
    }

    DecodeResult Run() {
        DecodeHeaderBlocks();
        if (PassOverTable()) {
            for (ObjectKind kind : kAllKinds) {
                if (!ReadRecords(kind)) {
                    break;
                }
            }
        }
        for (ObjectKind kind : kAllKinds) {
            SettleCount(kind);
        }
        CopyRemainder();
        CheckCrc();
        return result_;
    }

  private:
    void DecodeHeaderBlocks() {
        for (std::int32_t i = 0; i < ml::kPlainPrefixEnd; ++i) {
            copy_[Index(i)] = file_[Index(i)];
            observer_.ByteConsumed(i);
        }
        for (std::int32_t i = ml::kPlainPrefixEnd; i < ml::kHeaderBlockEnd; ++i) {
            ml::Descramble(
                &file_[Index(i)], &copy_[Index(i)], 1,
                static_cast<std::uint8_t>(ml::kHeaderBlockBase + (i - ml::kPlainPrefixEnd)));
            observer_.ByteConsumed(i);
        }
        MapHeader& header = result_.Header;
        header.MapRevisions =
            static_cast<std::int32_t>(ml::ReadUInt32(Plain(ml::kMapRevisionsOffset)));
        header.Counts = {ml::ReadInt16(Plain(ml::kNumSectorsOffset)),
                         ml::ReadInt16(Plain(ml::kNumWallsOffset)),
                         ml::ReadInt16(Plain(ml::kNumSpritesOffset))};
        header.SkyExponent = ml::ReadInt16(Plain(ml::kSkyExponentOffset));
        for (ObjectKind kind : kAllKinds) {
            store_.Table(kind).Count = std::min<std::int32_t>(header.Count(kind), kSlotCapacity);
        }
        observer_.CountsRead(header);

        const std::uint8_t secondBase = copy_[Index(ml::kNumWallsOffset)];
        for (std::int32_t i = ml::kHeaderBlockEnd; i < ml::kSecondBlockEnd; ++i) {
            ml::Descramble(&file_[Index(i)], &copy_[Index(i)], 1,
                           static_cast<std::uint8_t>(secondBase + (i - ml::kHeaderBlockEnd)));
            observer_.ByteConsumed(i);
        }
        header.ExtraLengths = {copy_[Index(ml::kXSectorOffset)], copy_[Index(ml::kXWallOffset)],
                               copy_[Index(ml::kXSpriteOffset)]};
        observer_.ExtraLengthsRead(header);
        for (ObjectKind kind : kAllKinds) {
            if (header.ExtraLength(kind) > kExtraAreaSize) {
                Log(KindCapitalised(kind) + " extra records are " +
                    std::to_string(header.ExtraLength(kind)) + " bytes; only the first " +
                    std::to_string(kExtraAreaSize) + " of each are kept.");
            }
        }
        result_.RunningOffset = ml::kTableOffset;
    }

    // The sky table: 2^p entries of two bytes. Its first byte equals its length only when the
    // first entry is 0, which editors do not always store; that byte is the fallback for
    // exponents that describe no sky.
    bool PassOverTable() {
        MapHeader& header = result_.Header;
        std::int32_t length = file_[Index(ml::kTableOffset)];
        bool descrambled = length == 2 || length == 16 || length == 32;
        if (header.SkyExponent >= 0 && header.SkyExponent <= ml::kMaxSkyExponent) {
            length = 2 << header.SkyExponent;
            descrambled = true;
        }
        header.TableLength = length;
        if (!Fits(length)) {
            StopAtEndOfFile();
            return false;
        }
        if (descrambled) {
            ml::Descramble(At(ml::kTableOffset), &copy_[Index(ml::kTableOffset)], length,
                           static_cast<std::uint8_t>(length));
        }
        result_.RunningOffset += length;
        return true;
    }

    // Reads all records of a kind; false when the file ended before the last of them.
    bool ReadRecords(ObjectKind kind) {
        const std::int32_t count = result_.Header.Count(kind);
        const std::int32_t recordLength = BaseRecordLength(kind);
        const std::int32_t extraLength = result_.Header.ExtraLength(kind);
        const std::uint8_t base =
            ml::RecordBase(kind, static_cast<std::uint8_t>(result_.Header.MapRevisions & 0xFF));
        KindTable& table = store_.Table(kind);
        std::int32_t& read = result_.RecordsRead.at(static_cast<std::size_t>(kind));

        for (std::int32_t k = 0; k < count; ++k) {
            std::int32_t& offset = result_.RunningOffset;
            // Sprites stop at the trailer, as the game's own loader does.
            if ((kind == Sprite && offset >= size_ - ml::kTrailerSize) || !Fits(recordLength)) {
                StopAtEndOfFile();
                return false;
            }
            std::uint8_t* record = &copy_[Index(offset)];
            ml::Descramble(At(offset), record, recordLength, base);
            const bool hasExtra =
                extraLength > 0 &&
                ReadExtraIndex({record, static_cast<std::size_t>(recordLength)}) >= 0;
            if (hasExtra && !Fits(recordLength + extraLength)) {
                StopAtEndOfFile();
                return false;
            }
            if (k < kSlotCapacity) {
                Place(table.Slots[static_cast<std::size_t>(k)], record, recordLength,
                      hasExtra ? At(offset + recordLength) : nullptr, extraLength);
            }
            offset += recordLength;
            if (hasExtra) {
                std::memcpy(&copy_[Index(offset)], At(offset),
                            static_cast<std::size_t>(extraLength));
                offset += extraLength;
            }
            ++read;
            observer_.RecordRead(kind, k, count, offset);
        }
        if (read > kSlotCapacity) {
            Log(std::to_string(read - kSlotCapacity) + " " + std::string(KindName(kind)) +
                " records beyond the " + std::to_string(kSlotCapacity) + " slots skipped.");
        }
        return true;
    }

    // A slot is written whole, so that nothing of an earlier file stays next to this record.
    static void Place(RecordSlot& slot, const std::uint8_t* record, std::int32_t recordLength,
                      const std::uint8_t* extra, std::int32_t extraLength) {
        slot.Base.fill(0);
        std::memcpy(slot.Base.data(), record, static_cast<std::size_t>(recordLength));
        slot.Extra.fill(0);
        if (extra != nullptr) {
            std::memcpy(slot.Extra.data(), extra,
                        static_cast<std::size_t>(std::min(extraLength, kExtraAreaSize)));
        }
    }

    // Count is the number of records this file put into the table, or the header's negative
    // count, which reads none.
    void SettleCount(ObjectKind kind) {
        const std::int32_t headerCount = result_.Header.Count(kind);
        const std::int32_t read = result_.RecordsRead.at(static_cast<std::size_t>(kind));
        store_.Table(kind).Count = headerCount < 0 ? headerCount : std::min(read, kSlotCapacity);
    }

    void CopyRemainder() {
        Log(std::to_string(result_.BytesLeft()) + " bytes left.");
        for (std::int32_t i = result_.RunningOffset; i < size_; ++i) {
            copy_[Index(i)] = file_[Index(i)];
            observer_.ByteConsumed(i);
        }
    }

    void CheckCrc() {
        const std::int32_t crcCount = size_ - ml::kTrailerSize;
        result_.StoredCrc = ml::ReadUInt32(&copy_[Index(crcCount)]);
        result_.ComputedCrc = Unit_CRC32::CalcCRC32(file_, crcCount);
        std::array<char, 16> hex{};
        std::snprintf(hex.data(), hex.size(), "%08X", static_cast<unsigned>(result_.StoredCrc));
        Log(std::string("CRC = ") + hex.data());
        Log(result_.CrcOk() ? "CRC OK" : "CRC BAD");
    }

    void StopAtEndOfFile() {
        result_.Truncated = true;
        Log("Unexpected end of file");
    }

    [[nodiscard]] bool Fits(std::int32_t length) const {
        return static_cast<std::int64_t>(result_.RunningOffset) + length <= size_;
    }
    // The file's bytes as stored, and their descrambled copy.
    [[nodiscard]] const std::uint8_t* At(std::int32_t offset) const {
        return &file_[Index(offset)];
    }
    [[nodiscard]] const std::uint8_t* Plain(std::int32_t offset) const {
        return &copy_[Index(offset)];
    }
    [[nodiscard]] static std::size_t Index(std::int32_t offset) {
        return static_cast<std::size_t>(offset);
    }
    void Log(const std::string& line) { observer_.AddLogLine(line); }

    std::span<const std::uint8_t> file_;
    std::int32_t size_;
    std::vector<std::uint8_t> copy_;
    PanelStore& store_;
    MapObserver& observer_;
    DecodeResult result_;
};

}  // namespace

DecodeResult DecodeMap(std::span<const std::uint8_t> file, PanelStore& store,
                       MapObserver& observer) {
    if (file.size() < static_cast<std::size_t>(ml::kMinimumFileSize) ||
        file.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::invalid_argument("DecodeMap: file size out of range");
    }
    return Decoder(file, store, observer).Run();
}

}  // namespace tessary
