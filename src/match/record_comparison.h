#pragma once

#include <cstdint>
#include <vector>

#include "fields/field_catalogue.h"
#include "match/reference_tokens.h"

namespace tessary::match {

// A field whose value differs between a record of A and its counterpart in B.
struct FieldDifference {
    fields::RecordArea Area = fields::RecordArea::Base;
    const fields::FieldInfo* Field = nullptr;
    std::int64_t ValueA = 0;
    std::int64_t ValueB = 0;
    std::int32_t ReferenceSlot = -1;  // the field's slot among the kind's references, or -1
    // For a reference: what each value names in its map, and that record's counterpart in the
    // other map (-1 when it has none). Filled in once the matching is final.
    NamedRecord NamedInA;
    std::int32_t CounterpartOfA = -1;
    NamedRecord NamedInB;
    std::int32_t CounterpartOfB = -1;
};

struct RecordComparison {
    // In layout order: the base record's fields, then the extra record's when both records
    // have one. A reference differs when it names records the matching does not pair.
    std::vector<FieldDifference> Fields;
    bool ExtraOnlyInA = false;
    bool ExtraOnlyInB = false;
    // The fields that hold something (a value other than 0) in either record, leaving out
    // those the game does not use, and how many of them differ; the presence of an extra
    // record counts as one such field.
    std::int32_t Informative = 0;
    std::int32_t Differing = 0;
    // Of Differing, the references of which one names a record without counterpart (as the
    // wall before an inserted wall does): they may differ only because the record they name
    // is new, and say little about whether the two records are one.
    std::int32_t DifferingUnpaired = 0;

    [[nodiscard]] bool Any() const { return !Fields.empty() || ExtraOnlyInA || ExtraOnlyInB; }
    // Whether the two records can be one record changed: at most half of what they hold
    // differs. Most fields of most records are 0 and say nothing about which record it is;
    // unrelated records of a kind differ in most of the rest (coordinates, textures,
    // references), while an edit changes one or a few of them.
    [[nodiscard]] bool CloseEnough() const { return Differing * 2 <= Informative; }
};

// Record a of map A against record b of map B, field by field, references read as tokens.
[[nodiscard]] RecordComparison CompareRecords(const ReferenceTokens& tokens, ObjectKind kind,
                                              std::int32_t a, std::int32_t b);

}  // namespace tessary::match
