#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/map.h"

// The fields in which two records of one kind differ, with both values.
namespace tessary::fields {

struct FieldDifference {
    const FieldInfo* field;
    std::int64_t first;
    std::int64_t second;
};

struct FieldDifferences {
    std::vector<FieldDifference> base;
    // Compared only when both records have an extra record: an extra area without one holds
    // nothing of the record.
    std::vector<FieldDifference> extra;
    bool firstHasExtra = false;
    bool secondHasExtra = false;
    // When only one record has an extra record, what it holds (HeldFields): gained from
    // nothing, or lost.
    std::vector<FieldValue> loneExtra{};

    [[nodiscard]] bool ExtraPresenceDiffers() const { return firstHasExtra != secondHasExtra; }
    [[nodiscard]] bool Any() const {
        return !base.empty() || !extra.empty() || ExtraPresenceDiffers();
    }
};

// The fields among fields that compared compares and that hold something in bytes, in their
// order: a value other than 0 and, for a field that names records, other than its value that
// names none (a sector's marker 65535).
[[nodiscard]] std::vector<FieldValue> HeldFields(std::span<const FieldInfo> fields,
                                                 ComparedFields compared,
                                                 std::span<const std::uint8_t> bytes);

// Compares first with second field by field over the catalogue's areas, in catalogue order.
// Every byte of both areas belongs to a field, so with ComparedFields::All any differing byte
// there shows as a change; by default the fields the game rewrites on load are left out. An
// extra record only one of them has is listed by what it holds.
[[nodiscard]] FieldDifferences DiffFields(ObjectKind kind, const RecordSlot& first,
                                          const RecordSlot& second,
                                          ComparedFields compared = ComparedFields::KeptOnLoad);

}  // namespace tessary::fields
