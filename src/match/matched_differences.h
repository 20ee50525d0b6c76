#pragma once

#include <cstdint>
#include <vector>

#include "fields/field_differences.h"
#include "match/reference_tokens.h"

namespace tessary::match {

// A changed reference: what each value names in its map, and that record's counterpart in the
// other map (-1 when it has none).
struct ReferenceDifference {
    const fields::FieldInfo* Field = nullptr;
    std::int32_t Slot = 0;  // among the kind's reference fields
    NamedRecord NamedInA;
    std::int32_t CounterpartOfA = -1;
    NamedRecord NamedInB;
    std::int32_t CounterpartOfB = -1;
};

// How much two records differ, in counts: enough to tell how alike they are.
struct DifferenceCounts {
    // What the records hold themselves, leaving out the fields that name other records and
    // those the game does not use: the fields that hold something (a value other than 0) in
    // either record, and how many of them differ. The presence of an extra record counts as
    // one such field.
    std::int32_t ContentFields = 0;
    std::int32_t DifferingContent = 0;
    // The references that differ, and of those the ones of which one names a record without
    // counterpart (as the wall before an inserted wall does): they may differ only because the
    // record they name is new.
    std::int32_t DifferingReferences = 0;
    std::int32_t DifferingUnpaired = 0;

    // Whether the two records can be one record changed: at most half of what they hold
    // themselves differs. Most fields of most records are 0 and say nothing about which record
    // it is; unrelated records of a kind differ in most of the rest (coordinates, textures),
    // while an edit changes one or a few of them. References do not count: what they name
    // depends on the matching, and the pairs that may be made must not.
    [[nodiscard]] bool CloseEnough() const { return DifferingContent * 2 <= ContentFields; }
};

// Counts what differs between record a of map A and record b of map B, references read as
// tokens; the references only of records close enough to be one record changed. Asked of
// every pair a gap may pair, in every round.
[[nodiscard]] DifferenceCounts CountDifferences(const ReferenceTokens& tokens, ObjectKind kind,
                                                std::int32_t a, std::int32_t b);

struct MatchedDifferences {
    // The fields that differ, in catalogue order: the base record's, then the extra record's when
    // both records have one, or what the one extra record holds when only one has. A reference
    // differs when it names records the matching does not pair, whatever the numbers.
    fields::FieldDifferences Fields;
    // Of those, the references; what they name is filled in once the matching is final.
    std::vector<ReferenceDifference> References;

    [[nodiscard]] bool Any() const { return Fields.Any(); }
    // The reference change of field, or nullptr when field is no reference.
    [[nodiscard]] const ReferenceDifference* ReferenceOf(const fields::FieldInfo* field) const;
};

// Record a of map A against record b of map B, field by field, references read as tokens.
[[nodiscard]] MatchedDifferences DiffMatchedPair(const ReferenceTokens& tokens, ObjectKind kind,
                                                 std::int32_t a, std::int32_t b);

}  // namespace tessary::match
