/*
 * Compares two records in a single pass over their fields, gathering counts and, on request, the
 * list of changes. Content fields are judged by value and references by token, and the two are
 * counted apart. A slot index follows the kind's reference list through both areas, which works
 * because that list keeps the order of the fields.
 */
#include "match/record_comparison.h"

#include <algorithm>

namespace tessary::match {

// Finds a change by the address of its field, and gives nullptr for a reference that did not
// change. The pointer lasts only as long as References is left unmodified.
const ReferenceChange* RecordComparison::ReferenceOf(const fields::FieldInfo* field) const {
    const auto found = std::ranges::find(References, field, &ReferenceChange::Field);
    return found == References.end() ? nullptr : &*found;
}

RecordComparison CompareMatched(const ReferenceTokens& tokens, ObjectKind kind, std::int32_t a,
                                std::int32_t b, ComparisonDetail detail) {
    using fields::RecordArea;
    const MapDigest& mapA = tokens.Map(MapSide::A);
    const MapDigest& mapB = tokens.Map(MapSide::B);
    RecordComparison comparison;
    fields::RecordChanges& changes = comparison.Changes;
    changes.firstHasExtra = mapA.Kind(kind).HasExtra(a);
    changes.secondHasExtra = mapB.Kind(kind).HasExtra(b);
    // The presence of an extra record is counted here, before the loop, because the loop skips the
    // extra area when only one record has one.
    comparison.ContentFields = changes.firstHasExtra || changes.secondHasExtra ? 1 : 0;
    comparison.DifferingContent = changes.ExtraPresenceDiffers() ? 1 : 0;
    const std::span<const ReferenceField> references = mapA.References(kind);
    std::size_t slot = 0;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        if (area == RecordArea::Extra && !(changes.firstHasExtra && changes.secondHasExtra)) {
            break;
        }
        const auto bytesA = mapA.AreaBytes(kind, area, a);
        const auto bytesB = mapB.AreaBytes(kind, area, b);
        std::vector<fields::FieldChange>& changed =
            area == RecordArea::Base ? changes.base : changes.extra;
        const AreaLayout& layout = mapA.Layout(kind).Area(area);
        for (const fields::FieldInfo& field : layout.Fields) {
            if (!layout.Compares(field)) {
                continue;
            }
            // The bound is tested first: once the last reference is passed, slot equals the list's
            // size and must not be used as an index.
            const bool isReference = slot < references.size() && references[slot].Field == &field;
            const std::int64_t valueA = fields::ReadField(field, bytesA);
            const std::int64_t valueB = fields::ReadField(field, bytesB);
            bool differs = valueA != valueB;
            if (isReference) {
                const std::uint64_t tokenA = tokens.Token(MapSide::A, kind, a, slot);
                const std::uint64_t tokenB = tokens.Token(MapSide::B, kind, b, slot);
                // The token verdict replaces the one on values: 12 and 14 are no difference if the
                // matching pairs the records they name, while 12 and 12 are one if it does not.
                differs = tokenA != tokenB;
                comparison.DifferingReferences += differs ? 1 : 0;
                comparison.DifferingUnpaired +=
                    differs && (ReferenceTokens::NamesUnpaired(tokenA) ||
                                ReferenceTokens::NamesUnpaired(tokenB))
                        ? 1
                        : 0;
            } else if (!field.unused && (valueA != 0 || valueB != 0)) {
                // Fields that are 0 in both records count nowhere: 0 against 5 raises both counts,
                // 7 against 7 only this one. An unused field is not counted, yet it can still be
                // listed below.
                ++comparison.ContentFields;
                comparison.DifferingContent += differs ? 1 : 0;
            }
            // The counts above do not depend on detail; only the lists stay empty when fields are
            // not asked for.
            if (differs && detail == ComparisonDetail::Fields) {
                changed.push_back({&field, valueA, valueB});
                if (isReference) {
                    ReferenceChange reference;
                    reference.Field = &field;
                    reference.Slot = static_cast<std::int32_t>(slot);
                    comparison.References.push_back(reference);
                }
            }
            slot += isReference ? 1 : 0;
        }
    }
    return comparison;
}

}  // namespace tessary::match
