/*
 * Compares two maps record k against record k, kind by kind, either by bytes or by named fields.
 * Both public functions pass one template a callable that compares two slots, and the template
 * keeps the pairs whose difference is not empty. Records past the shorter side's count are not
 * compared; the two stored counts alone tell how many there are.
 */
#include "diff/index_diff.h"

#include <utility>

#include "map/record_area.h"
#include "map/record_view.h"

namespace tessary::diff {

namespace {

// Record k of a against record k of b for every k both hold, with compare(slotA, slotB)
// giving what differs.
template <class Change, class Compare>
IndexKindDiff<Change> DiffKind(ObjectKind kind, const KindRecords& a, const KindRecords& b,
                               Compare compare) {
    IndexKindDiff<Change> diff;
    diff.Kind = kind;
    diff.CountA = StoredRecordCount(a);
    diff.CountB = StoredRecordCount(b);
    // With 10 records in A and 11 in B, Compared() is 10: indexes 0 to 9 are compared, and index
    // 10 shows only as OnlyInB() == 1.
    for (std::int32_t index = 0; index < diff.Compared(); ++index) {
        const auto slot = static_cast<std::size_t>(index);
        Change difference = compare(a.Slots[slot], b.Slots[slot]);
        if (difference.Any()) {
            diff.Differing.push_back({index, std::move(difference)});
        }
    }
    return diff;
}

}  // namespace

ByteIndexDiff DiffBytesByIndex(const Map& a, const Map& b) {
    ByteIndexDiff diff;
    for (const ObjectKind kind : kAllKinds) {
        diff.Kinds.at(KindIndex(kind)) = DiffKind<ByteDifferences>(
            kind, a.Records(kind), b.Records(kind),
            [kind](const RecordSlot& first, const RecordSlot& second) {
                return DiffBytes(first, second, BaseRecordLength(kind), ShownExtraLength(kind));
            });
    }
    return diff;
}

FieldIndexDiff DiffFieldsByIndex(const Map& a, const Map& b, fields::ComparedFields compared) {
    FieldIndexDiff diff;
    for (const ObjectKind kind : kAllKinds) {
        diff.Kinds.at(KindIndex(kind)) = DiffKind<fields::FieldDifferences>(
            kind, a.Records(kind), b.Records(kind),
            [kind, compared](const RecordSlot& first, const RecordSlot& second) {
                return fields::DiffFields(kind, first, second, compared);
            });
    }
    return diff;
}

}  // namespace tessary::diff
