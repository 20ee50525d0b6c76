#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/record_layouts.h"
#include "store/panel_store.h"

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
    // Per record, one row of ReferenceCount values in the order of the kind's reference
    // fields, and what each names in this map; a reference to an extra record names the record
    // that owns it. The extra record's references are 0 and Absent when the record has none.
    std::vector<std::int64_t> References;
    std::vector<NamedRecord> Named;
    std::size_t ReferenceCount = 0;
    std::vector<std::int16_t> ExtraIndex;  // below 0: no extra record
    // (extra index, record) for every record with an extra record, sorted; it tells which
    // record owns the extra record a reference names.
    std::vector<std::array<std::int32_t, 2>> Owners;

    [[nodiscard]] bool HasExtra(std::int32_t record) const {
        return ExtraIndex[static_cast<std::size_t>(record)] >= 0;
    }
    [[nodiscard]] std::int64_t Reference(std::int32_t record, std::size_t slot) const {
        return References[static_cast<std::size_t>(record) * ReferenceCount + slot];
    }
    [[nodiscard]] const NamedRecord& Names(std::int32_t record, std::size_t slot) const {
        return Named[static_cast<std::size_t>(record) * ReferenceCount + slot];
    }
    // The first record whose extra index is extraIndex, or -1.
    [[nodiscard]] std::int32_t OwnerOf(std::int64_t extraIndex) const;
};

class MapDigest {
  public:
    // store, layouts and references must outlive the digest; both maps of a matching are read
    // with the same layouts and references.
    MapDigest(const PanelStore& store, const RecordLayouts& layouts,
              const ReferenceFieldLists& references);

    [[nodiscard]] const KindDigest& Kind(ObjectKind kind) const {
        return kinds_.at(static_cast<std::size_t>(kind));
    }
    [[nodiscard]] const KindLayout& Layout(ObjectKind kind) const {
        return layouts_.at(static_cast<std::size_t>(kind));
    }
    [[nodiscard]] std::span<const ReferenceField> References(ObjectKind kind) const {
        return references_.at(static_cast<std::size_t>(kind));
    }
    // The bytes of a record's area that the layout describes.
    [[nodiscard]] std::span<const std::uint8_t> AreaBytes(ObjectKind kind, fields::RecordArea area,
                                                          std::int32_t record) const;

    // Whether record a of this map and record b of other (read with the same layouts) hold the
    // same besides their references: the same extra presence and the same bytes outside
    // reference fields. Compares the bytes, not their hashes.
    [[nodiscard]] bool SamePlain(ObjectKind kind, std::int32_t a, const MapDigest& other,
                                 std::int32_t b) const;

  private:
    // What the reference in slot of record names, given the field's target in that record.
    [[nodiscard]] NamedRecord Resolve(ObjectKind kind, std::int32_t record, std::size_t slot,
                                      fields::FieldTarget target) const;

    // An area's bytes in words of eight, with the bits of reference fields cleared.
    class PlainMask {
      public:
        PlainMask() = default;
        PlainMask(const AreaLayout& area, fields::RecordArea which,
                  std::span<const ReferenceField> references);
        [[nodiscard]] std::uint64_t Hash(std::uint64_t hash,
                                         std::span<const std::uint8_t> bytes) const;
        [[nodiscard]] bool Same(std::span<const std::uint8_t> first,
                                std::span<const std::uint8_t> second) const;

      private:
        [[nodiscard]] std::uint64_t Word(std::span<const std::uint8_t> bytes,
                                         std::size_t word) const;
        std::vector<std::uint64_t> words_;
    };

    const PanelStore& store_;
    const RecordLayouts& layouts_;
    const ReferenceFieldLists& references_;
    std::array<std::array<PlainMask, 2>, kKindCount> masks_;
    std::array<KindDigest, kKindCount> kinds_;
};

}  // namespace tessary::match
