#include "mapfile/map_decoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "map/record_area.h"
#include "mapfile/combine_words.h"
#include "mapfile/damage_lines.h"
#include "mapfile/map_format.h"
#include "mapfile/running_crc.h"

namespace tessary {

namespace mf = mapformat;

namespace {

std::string KindCapitalised(ObjectKind kind) {
    std::string name(KindName(kind));
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// What the trailer's four bytes read as once the file has been decoded the way the program
// always has: into a descrambled copy of the whole file, offset for offset, where a record or
// the header that reaches into the trailer leaves its descrambled bytes, a sky table that is
// not descrambled leaves zeros, and the bytes from the first one not consumed on are copied as
// they are. Only these four bytes of that copy are ever read, so only they are kept.
class TrailerView {
  public:
    TrailerView(std::span<const std::uint8_t> file, std::int32_t trailerOffset)
        : file_(file), trailerOffset_(trailerOffset) {}

    // Whether a piece of the file ending before end stays clear of the trailer.
    [[nodiscard]] bool Clear(std::int64_t end) const { return end <= trailerOffset_; }

    void CopyPlain(std::int32_t offset, std::int32_t length) {
        Cover(offset, length, [&](std::int32_t at) { return file_[Index(at)]; });
    }
    void CopyDescrambled(std::int32_t offset, std::int32_t length, std::uint8_t base) {
        Cover(offset, length, [&](std::int32_t at) {
            return static_cast<std::uint8_t>(file_[Index(at)] ^
                                             static_cast<std::uint8_t>(base + (at - offset)));
        });
    }
    [[nodiscard]] std::uint32_t Value() const { return mf::ReadUInt32(bytes_.data()); }

  private:
    template <typename ByteAt>
    void Cover(std::int32_t offset, std::int32_t length, ByteAt byteAt) {
        const std::int64_t end = static_cast<std::int64_t>(offset) + length;
        for (std::int64_t at = std::max<std::int64_t>(offset, trailerOffset_);
             at < end && at < trailerOffset_ + mf::kTrailerSize; ++at) {
            bytes_[Index(static_cast<std::int32_t>(at) - trailerOffset_)] =
                byteAt(static_cast<std::int32_t>(at));
        }
    }
    [[nodiscard]] static std::size_t Index(std::int32_t offset) {
        return static_cast<std::size_t>(offset);
    }

    std::span<const std::uint8_t> file_;
    std::int32_t trailerOffset_;
    std::array<std::uint8_t, mf::kTrailerSize> bytes_{};
};

// What placing a kind's records needs beyond the record itself: the XOR key of each of its
// bytes, (base + j) mod 256 for byte j, and which bytes of a slot's extra area its extra
// records fill.
struct KindPlacement {
    std::array<std::uint8_t, kBaseAreaSize> key{};
    std::array<std::uint8_t, kExtraAreaSize> extraMask{};  // 0xFF where kept, 0 beyond
    std::size_t keptExtraLength = 0;

    KindPlacement(std::uint8_t base, std::size_t extraLength)
        : keptExtraLength(std::min<std::size_t>(extraLength, kExtraAreaSize)) {
        for (std::size_t j = 0; j < key.size(); ++j) {
            key[j] = static_cast<std::uint8_t>(base + j);
        }
        std::fill_n(extraMask.begin(), keptExtraLength, std::uint8_t{0xFF});
    }
};

// Writes a record into its slot whole: the descrambled base record and zeros after it, the
// extra record (its first kExtraAreaSize bytes) or none, and zeros after that, so that nothing
// of an earlier file stays beside it. extra is null for a record without an extra record;
// extraReadable is how many bytes the file holds from there on.
template <std::size_t kRecordLength>
void Place(RecordSlot& slot, const std::uint8_t* record, const KindPlacement& placement,
           const std::uint8_t* extra, std::size_t extraReadable) {
    static_assert(kRecordLength <= kBaseAreaSize);
    mf::CombineWords<kRecordLength>(slot.Base.data(), record, placement.key.data(),
                                    [](auto a, auto b) { return a ^ b; });
    std::fill(slot.Base.begin() + kRecordLength, slot.Base.end(), std::uint8_t{0});
    if (extra == nullptr) {
        slot.Extra.fill(0);
    } else if (extraReadable >= kExtraAreaSize) {
        // A whole area's worth of bytes, masked to the kept length: one fixed-size pass.
        mf::CombineWords<kExtraAreaSize>(slot.Extra.data(), extra, placement.extraMask.data(),
                                         [](auto a, auto b) { return a & b; });
    } else {
        std::memcpy(slot.Extra.data(), extra, placement.keptExtraLength);
        std::fill(slot.Extra.begin() + static_cast<std::ptrdiff_t>(placement.keptExtraLength),
                  slot.Extra.end(), std::uint8_t{0});
    }
}

// One pass over the file: header blocks, sky table, records straight into their slots and
// checksummed behind them, the remainder and the CRC's verdict.
class Decoder {
  public:
    Decoder(std::span<const std::uint8_t> file, Map& map, MapObserver& observer)
        : file_(file),
          size_(static_cast<std::int32_t>(file.size())),
          trailer_(file, size_ - mf::kTrailerSize),
          crc_(file.first(file.size() - mf::kTrailerSize)),
          map_(map),
          observer_(observer) {
        // Everything but the records starts afresh; slots past the new counts keep what they
        // held.
        map_.Header = {};
        map_.RecordsRead = {};
        map_.Truncated = false;
        map_.RunningOffset = 0;
        map_.FileSize = size_;
        map_.StoredCrc = 0;
        map_.ComputedCrc = 0;
        map_.SkyTable = {};
        std::copy_n(file.begin(), map_.Signature.size(), map_.Signature.begin());
    }

    void Run() {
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
    }

  private:
    void DecodeHeaderBlocks() {
        for (std::int32_t i = 0; i < mf::kPlainPrefixEnd; ++i) {
            header_[Index(i)] = file_[Index(i)];
            observer_.ByteConsumed(i);
        }
        for (std::int32_t i = mf::kPlainPrefixEnd; i < mf::kHeaderBlockEnd; ++i) {
            mf::Descramble(
                &file_[Index(i)], &header_[Index(i)], 1,
                static_cast<std::uint8_t>(mf::kHeaderBlockBase + (i - mf::kPlainPrefixEnd)));
            observer_.ByteConsumed(i);
        }
        MapHeader& header = map_.Header;
        header.StartX = static_cast<std::int32_t>(mf::ReadUInt32(Plain(mf::kStartXOffset)));
        header.StartY = static_cast<std::int32_t>(mf::ReadUInt32(Plain(mf::kStartYOffset)));
        header.StartZ = static_cast<std::int32_t>(mf::ReadUInt32(Plain(mf::kStartZOffset)));
        header.StartAngle = mf::ReadInt16(Plain(mf::kStartAngleOffset));
        header.StartSector = mf::ReadInt16(Plain(mf::kStartSectorOffset));
        header.Visibility = static_cast<std::int32_t>(mf::ReadUInt32(Plain(mf::kVisibilityOffset)));
        header.SongId = mf::ReadUInt32(Plain(mf::kSongIdOffset));
        header.ParallaxType = *Plain(mf::kParallaxTypeOffset);
        header.MapRevisions =
            static_cast<std::int32_t>(mf::ReadUInt32(Plain(mf::kMapRevisionsOffset)));
        header.Counts = {mf::ReadInt16(Plain(mf::kNumSectorsOffset)),
                         mf::ReadInt16(Plain(mf::kNumWallsOffset)),
                         mf::ReadInt16(Plain(mf::kNumSpritesOffset))};
        header.SkyExponent = mf::ReadInt16(Plain(mf::kSkyExponentOffset));
        for (ObjectKind kind : kAllKinds) {
            map_.Records(kind).Count = std::min<std::int32_t>(header.Count(kind), kSlotCapacity);
        }
        observer_.CountsRead(header);

        const std::uint8_t secondBase = header_[Index(mf::kNumWallsOffset)];
        for (std::int32_t i = mf::kHeaderBlockEnd; i < mf::kSecondBlockEnd; ++i) {
            mf::Descramble(&file_[Index(i)], &header_[Index(i)], 1,
                           static_cast<std::uint8_t>(secondBase + (i - mf::kHeaderBlockEnd)));
            observer_.ByteConsumed(i);
        }
        trailer_.CopyPlain(0, mf::kPlainPrefixEnd);
        trailer_.CopyDescrambled(mf::kPlainPrefixEnd, mf::kHeaderBlockEnd - mf::kPlainPrefixEnd,
                                 mf::kHeaderBlockBase);
        trailer_.CopyDescrambled(mf::kHeaderBlockEnd, mf::kSecondBlockEnd - mf::kHeaderBlockEnd,
                                 secondBase);
        header.ExtraLengths = {header_[Index(mf::kXSectorOffset)], header_[Index(mf::kXWallOffset)],
                               header_[Index(mf::kXSpriteOffset)]};
        map_.HeaderBytes = header_;
        std::copy_n(Plain(mf::kNameOffset), header.Name.size(), header.Name.begin());
        std::copy_n(Plain(mf::kPadOffset), header.Pad.size(), header.Pad.begin());
        observer_.ExtraLengthsRead(header);
        for (ObjectKind kind : kAllKinds) {
            if (header.ExtraLength(kind) > kExtraAreaSize) {
                Log(KindCapitalised(kind) + " extra records are " +
                    std::to_string(header.ExtraLength(kind)) + " bytes; only the first " +
                    std::to_string(kExtraAreaSize) + " of each are kept.");
            }
        }
        map_.RunningOffset = mf::kTableOffset;
    }

    // The sky table: 2^p entries of two bytes. Its first byte equals its length only when the
    // first entry is 0, which editors do not always store; that byte is the fallback for
    // exponents that describe no sky. Nothing reads the table itself.
    bool PassOverTable() {
        MapHeader& header = map_.Header;
        std::int32_t length = file_[Index(mf::kTableOffset)];
        bool descrambled = length == 2 || length == 16 || length == 32;
        if (header.SkyExponent >= 0 && header.SkyExponent <= mf::kMaxSkyExponent) {
            length = 2 << header.SkyExponent;
            descrambled = true;
        }
        header.TableLength = length;
        if (!Fits(length)) {
            StopAtEndOfFile();
            return false;
        }
        std::copy_n(At(mf::kTableOffset), length, map_.SkyTable.begin());
        if (descrambled) {
            trailer_.CopyDescrambled(mf::kTableOffset, length, static_cast<std::uint8_t>(length));
        }
        map_.RunningOffset += length;
        return true;
    }

    bool ReadRecords(ObjectKind kind) {
        switch (kind) {
            case Sector:
                return ReadRecordsOf<BaseRecordLength(Sector)>(Sector);
            case Wall:
                return ReadRecordsOf<BaseRecordLength(Wall)>(Wall);
            case Sprite:
                return ReadRecordsOf<BaseRecordLength(Sprite)>(Sprite);
            case NoKind:
                break;
        }
        return true;
    }

    // Reads all records of a kind; false when the file ended before the last of them.
    template <std::size_t kRecordLength>
    bool ReadRecordsOf(ObjectKind kind) {
        constexpr auto kLength = static_cast<std::int32_t>(kRecordLength);
        const std::int32_t count = map_.Header.Count(kind);
        const std::int32_t extraLength = map_.Header.ExtraLength(kind);
        const std::uint8_t base =
            mf::RecordBase(kind, static_cast<std::uint8_t>(map_.Header.MapRevisions & 0xFF));
        const KindPlacement placement(base, static_cast<std::size_t>(extraLength));
        const auto& key = placement.key;
        // Sprites stop at the trailer, as the game's own loader does.
        const std::int32_t lastStart = kind == Sprite ? size_ - mf::kTrailerSize : size_;
        KindRecords& records = map_.Records(kind);
        std::int32_t& read = map_.RecordsRead.at(KindIndex(kind));
        std::int32_t& offset = map_.RunningOffset;

        for (std::int32_t k = 0; k < count; ++k) {
            if (offset >= lastStart || !Fits(kLength)) {
                StopAtEndOfFile();
                return false;
            }
            const std::uint8_t* record = At(offset);
            const auto extraIndex = static_cast<std::int16_t>(
                (record[kRecordLength - 2] ^ key[kRecordLength - 2]) |
                ((record[kRecordLength - 1] ^ key[kRecordLength - 1]) << 8));
            const bool hasExtra = ExtraRecordFollows(extraLength, extraIndex);
            const std::int32_t length = kLength + (hasExtra ? extraLength : 0);
            if (hasExtra && !Fits(length)) {
                StopAtEndOfFile();
                return false;
            }
            if (k < kSlotCapacity) {
                Place<kRecordLength>(records.Slots[static_cast<std::size_t>(k)], record, placement,
                                     hasExtra ? record + kRecordLength : nullptr,
                                     static_cast<std::size_t>(size_ - offset - kLength));
            }
            if (!trailer_.Clear(static_cast<std::int64_t>(offset) + length)) {
                trailer_.CopyDescrambled(offset, kLength, base);
                if (hasExtra) {
                    trailer_.CopyPlain(offset + kLength, extraLength);
                }
            }
            offset += length;
            crc_.Reach(static_cast<std::size_t>(offset));
            ++read;
            observer_.RecordRead(kind, k, count, offset);
        }
        if (read > kSlotCapacity) {
            Log(std::to_string(read - kSlotCapacity) + " " + std::string(KindName(kind)) +
                " records beyond the " + std::to_string(kSlotCapacity) + " slots skipped.");
        }
        return true;
    }

    // Count is the number of records this file put into the table, or the header's negative
    // count, which reads none.
    void SettleCount(ObjectKind kind) {
        const std::int32_t headerCount = map_.Header.Count(kind);
        const std::int32_t read = map_.RecordsRead.at(KindIndex(kind));
        map_.Records(kind).Count = headerCount < 0 ? headerCount : std::min(read, kSlotCapacity);
    }

    void CopyRemainder() {
        Log(std::to_string(map_.BytesLeft()) + " bytes left.");
        for (std::int32_t i = map_.RunningOffset; i < size_; ++i) {
            observer_.ByteConsumed(i);
        }
        trailer_.CopyPlain(map_.RunningOffset, size_ - map_.RunningOffset);
    }

    void CheckCrc() {
        const std::int32_t crcCount = size_ - mf::kTrailerSize;
        map_.StoredCrc = trailer_.Value();
        map_.ComputedCrc = crc_.Finish(static_cast<std::size_t>(crcCount));
        std::array<char, 16> hex{};
        std::snprintf(hex.data(), hex.size(), "%08X", static_cast<unsigned>(map_.StoredCrc));
        Log(std::string("CRC = ") + hex.data());
        Log(std::string(map_.CrcOk() ? kCrcOkLine : kCrcBadLine));
    }

    void StopAtEndOfFile() {
        map_.Truncated = true;
        Log(std::string(kEndOfFileLine));
    }

    [[nodiscard]] bool Fits(std::int32_t length) const {
        return static_cast<std::int64_t>(map_.RunningOffset) + length <= size_;
    }
    // The file's bytes as stored, and the descrambled header.
    [[nodiscard]] const std::uint8_t* At(std::int32_t offset) const {
        return &file_[Index(offset)];
    }
    [[nodiscard]] const std::uint8_t* Plain(std::int32_t offset) const {
        return &header_[Index(offset)];
    }
    [[nodiscard]] static std::size_t Index(std::int32_t offset) {
        return static_cast<std::size_t>(offset);
    }
    void Log(const std::string& line) { observer_.AddLogLine(line); }

    std::span<const std::uint8_t> file_;
    std::int32_t size_;
    std::array<std::uint8_t, mf::kSecondBlockEnd> header_{};
    TrailerView trailer_;
    // The file's CRC, taken up as the records are read, while their bytes are in the cache.
    Unit_CRC32::RunningCrc crc_;
    Map& map_;
    MapObserver& observer_;
};

}  // namespace

void DecodeMap(std::span<const std::uint8_t> file, Map& map, MapObserver& observer) {
    if (file.size() < static_cast<std::size_t>(mf::kMinimumFileSize) ||
        file.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::invalid_argument("DecodeMap: file size out of range");
    }
    Decoder(file, map, observer).Run();
}

}  // namespace tessary
