#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/record_layouts.h"
#include "store/panel_store.h"

// One map's records as the matcher reads them, read once for a whole matching: what each record
// holds besides its references, as a hash, and the raw values of its reference fields.
namespace tessary::match {

struct KindDigest {
    std::int32_t Count = 0;
    // Per record: a hash of the base bytes and, when the record has one, the extra record's
    // bytes, with the bits of reference fields left out.
    std::vector<std::uint64_t> Plain;
    // Per record, one row of ReferenceCount values in the order of the kind's reference
    // fields, and what each names in this record; the extra record's references are 0 and
    // name nothing when the record has none.
    std::vector<std::int64_t> References;
    std::vector<fields::FieldTarget> Targets;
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
    [[nodiscard]] fields::FieldTarget Target(std::int32_t record, std::size_t slot) const {
        return Targets[static_cast<std::size_t>(record) * ReferenceCount + slot];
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
