#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "map/map.h"
#include "match/content_bits.h"
#include "match/record_readings.h"
#include "match/slot_words.h"

// One map's records as the matcher reads them, read once for a whole matching: what each record
// holds besides its references, as a hash, and the values of its reference fields with the
// records they name.
namespace tessary::match {

// What a reference field's value names in its own map.
struct NamedRecord {
    enum class What : std::int8_t {
        Value,   // no record: a value such as -1, or an index past the kind's records
        Self,    // the record that holds the field (an extra record's owner, its extra index)
        Record,  // another record
        Absent,  // the field belongs to an extra record the record does not have
    };
    What Names = What::Value;
    ObjectKind Kind = NoKind;
    std::int32_t Index = -1;
};

struct KindDigest {
    std::int32_t Count = 0;
    // Per record: a hash of the base bytes and, when the record has one, the extra record's
    // bytes, with the bits of reference fields left out.
    std::vector<std::uint64_t> Plain;
    // Per record, one row of ReferenceCount words in the order of the kind's reference fields:
    // what each names in this map, packed as a reference token (reference_token_bits.h) that
    // no matching changes: a value, the record itself, an absent field, or a record by index.
    // A reference to an extra record names the record that owns it.
    std::vector<std::uint64_t> Tokens;
    std::size_t ReferenceCount = 0;
    std::size_t BaseReferenceCount = 0;  // the first ones, the base record's
    // The kinds whose records some reference names, and how many references name a record.
    std::array<bool, kKindCount> NamedKinds{};
    std::size_t RecordReferenceCount = 0;
    // A record's fingerprint (fingerprint.h) sums its references' tokens. The tokens that name
    // no record are the same in every round: per record, their part of the sum. A round reads
    // the rest, the tokens tagged Record, through its matching.
    std::vector<std::uint64_t> FixedSum;
    // Per record, its fingerprint read without a matching, every reference to a record read
    // as some record of its kind: the first round's, the same whatever the rounds find.
    std::vector<std::uint64_t> Unmatched;
    std::vector<std::int16_t> ExtraIndex;  // below 0: no extra record
    // Per extra index up to the highest a record has: the first record with that index, or -1.
    // It tells which record owns the extra record a reference names.
    std::vector<std::int32_t> OwnerByExtraIndex;

    [[nodiscard]] bool HasExtra(std::int32_t record) const {
        return ExtraIndex[static_cast<std::size_t>(record)] >= 0;
    }
    [[nodiscard]] std::uint64_t Token(std::int32_t record, std::size_t slot) const {
        return Tokens[static_cast<std::size_t>(record) * ReferenceCount + slot];
    }
    // What reference slot of record names, unpacked from its token.
    [[nodiscard]] NamedRecord ReferenceTarget(ObjectKind kind, std::int32_t record,
                                              std::size_t slot) const;
    // The first record whose extra index is extraIndex, or -1.
    [[nodiscard]] std::int32_t OwnerOf(std::int64_t extraIndex) const;
};

class MapDigest {
  public:
    // store, readings and references must outlive the digest; both maps of a matching are read
    // with the same readings and references.
    MapDigest(const Map& store, const RecordReadings& readings,
              const ReferenceFieldLists& references);

    [[nodiscard]] const Map& Decoded() const { return store_; }
    [[nodiscard]] const KindDigest& Kind(ObjectKind kind) const {
        return kinds_.at(KindIndex(kind));
    }
    [[nodiscard]] const KindReading& Reading(ObjectKind kind) const {
        return readings_.at(KindIndex(kind));
    }
    [[nodiscard]] std::span<const ReferenceField> References(ObjectKind kind) const {
        return references_.at(KindIndex(kind));
    }
    // The bytes of a record's area that the reading describes.
    [[nodiscard]] std::span<const std::uint8_t> AreaBytes(ObjectKind kind, fields::RecordArea area,
                                                          std::int32_t record) const;

    // Whether record a of this map and record b of other (read with the same readings) hold the
    // same besides their references: the same extra presence and the same bytes outside
    // reference fields. Compares the bytes, not their hashes.
    [[nodiscard]] bool SamePlain(ObjectKind kind, std::int32_t a, const MapDigest& other,
                                 std::int32_t b) const;

    // The fields that make record a's content and record b's of other (read with the same
    // readings), counted as ContentBits does; the extra record's only when both have one.
    [[nodiscard]] ContentCounts CompareContent(ObjectKind kind, std::int32_t a,
                                               const MapDigest& other, std::int32_t b) const;

  private:
    // Fills the kind's counts and extra indexes, which tell what any reference names.
    void ReadExtraIndexes(ObjectKind kind);
    // Fills the kind's plain hashes, tokens, fixed sums and references to records; needs every
    // kind's extra indexes read.
    void ReadRecords(ObjectKind kind);
    // The token of what a reference of record that holds value names: a record of target
    // (NoKind: none), through its owner where it names an extra record.
    [[nodiscard]] std::uint64_t TokenOf(ObjectKind kind, std::int32_t record, ObjectKind target,
                                        bool namesExtra, std::int64_t value) const;
    // The bits of a slot that count for what a record holds itself: the bytes the reading
    // describes, without the bits of reference fields; and how many of the slot's first words
    // hold them all, so that the words past them are not read.
    struct PlainBits {
        SlotWords Mask{};
        std::size_t Words = 0;
    };
    // Per kind: [0] for a record without an extra record (its extra area does not count), [1]
    // for one with.
    std::array<std::array<PlainBits, 2>, kKindCount> plainBits_{};
    // Per kind, the fields of content: [0] the base record's, [1] with the extra record's too.
    std::array<std::array<ContentBits, 2>, kKindCount> content_;
    const Map& store_;
    const RecordReadings& readings_;
    const ReferenceFieldLists& references_;
    std::array<KindDigest, kKindCount> kinds_;
};

}  // namespace tessary::match
