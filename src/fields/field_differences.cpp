/*
 * Lists how two records of one kind differ, field by field. DiffFields compares the base areas,
 * then either compares the extra areas, when both records have one, or lists what the only extra
 * record holds through HeldFields. The results point at catalogue entries instead of copying them.
 */
#include "fields/field_differences.h"

#include <algorithm>
#include <span>

#include "map/record_view.h"

namespace tessary::fields {

namespace {

// Both spans must hold at least AreaSize bytes, since first(size) does not check. Equal bytes end
// the work early; unequal ones may still add nothing, when only fields that compared leaves out
// differ.
void CompareArea(ObjectKind kind, RecordArea area, ComparedFields compared,
                 std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
                 std::vector<FieldDifference>& changes) {
    const auto size = static_cast<std::size_t>(AreaSize(kind, area));
    if (std::ranges::equal(first.first(size), second.first(size))) {
        return;
    }
    for (const FieldInfo& field : Catalogue(kind, area)) {
        if (!Compares(compared, field)) {
            continue;
        }
        const std::int64_t a = ReadField(field, first);
        const std::int64_t b = ReadField(field, second);
        if (a != b) {
            changes.push_back({&field, a, b});
        }
    }
}

}  // namespace

std::vector<FieldValue> HeldFields(std::span<const FieldInfo> fields, ComparedFields compared,
                                   std::span<const std::uint8_t> bytes) {
    std::vector<FieldValue> held;
    for (const FieldInfo& field : fields) {
        if (!Compares(compared, field)) {
            continue;
        }
        const std::int64_t value = ReadField(field, bytes);
        // The target is tested first because noRecord is -1 by default: a plain signed field
        // holding -1 does hold something and stays listed.
        const bool namesNothing = field.target != FieldTarget::None && value == field.noRecord;
        if (value != 0 && !namesNothing) {
            held.push_back({&field, value});
        }
    }
    return held;
}

FieldDifferences DiffFields(ObjectKind kind, const RecordSlot& first, const RecordSlot& second,
                            ComparedFields compared) {
    FieldDifferences changes;
    if (kind == NoKind) {
        return changes;
    }
    const std::int32_t baseSize = AreaSize(kind, RecordArea::Base);
    // Both flags must be set before the branches below, as ExtraPresenceDiffers reads them.
    changes.firstHasExtra = HasExtraRecord(first, baseSize);
    changes.secondHasExtra = HasExtraRecord(second, baseSize);
    CompareArea(kind, RecordArea::Base, compared, first.Base, second.Base, changes.base);
    if (changes.firstHasExtra && changes.secondHasExtra) {
        CompareArea(kind, RecordArea::Extra, compared, first.Extra, second.Extra, changes.extra);
    } else if (changes.ExtraPresenceDiffers()) {
        // loneExtra may come out empty, if the extra record holds only zeros for instance; Any()
        // still reports a difference, since it goes by the two flags.
        const RecordSlot& holder = changes.firstHasExtra ? first : second;
        const auto size = static_cast<std::size_t>(AreaSize(kind, RecordArea::Extra));
        changes.loneExtra = HeldFields(Catalogue(kind, RecordArea::Extra), compared,
                                       std::span(holder.Extra).first(size));
    }
    return changes;
}

}  // namespace tessary::fields
