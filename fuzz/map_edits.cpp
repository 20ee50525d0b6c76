/*
 * Turns a byte script into edits of a map's records, rewriting references when records change
 * place. ApplyEdits first settles each kind's Count, then hands each full group of kEditBytes
 * bytes to ApplyEdit, which picks an operation and a kind and wraps the numbers into range. Erase,
 * Insert and Reorder call Renumber before they shift a slot, and Renumber walks the records of all
 * kinds through the field catalogue. Overwrites renumber nothing. Edits run in script order, so
 * each one works on the counts and indices the one before it left.
 */
#include "map_edits.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "fields/field_catalogue.h"
#include "fields/field_write.h"
#include "map/record_view.h"

namespace tessary::fuzz {

namespace {

using fields::FieldInfo;
using fields::RecordArea;

// The kind of record a field names directly in a record with base bytes base, or NoKind.
ObjectKind NamedKind(ObjectKind holder, const FieldInfo& field,
                     std::span<const std::uint8_t> base) {
    return fields::RecordKindOf(fields::TargetIn(holder, field, base));
}

// Rewrites every field of every stored record that names a record of kind below count as
// newIndex(old); a negative new index writes the field's value for no record.
void Renumber(Map& map, ObjectKind kind, std::int32_t count,
              const std::function<std::int64_t(std::int64_t)>& newIndex) {
    for (const ObjectKind holder : kAllKinds) {
        KindRecords& records = map.Records(holder);
        const std::int32_t baseSize = fields::AreaSize(holder, RecordArea::Base);
        for (std::int32_t record = 0; record < StoredRecordCount(records); ++record) {
            RecordSlot& slot = records.Slots[static_cast<std::size_t>(record)];
            const bool hasExtra = HasExtraRecord(slot, baseSize);
            for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
                if (area == RecordArea::Extra && !hasExtra) {
                    continue;
                }
                const std::span<std::uint8_t> bytes = area == RecordArea::Base
                                                          ? std::span<std::uint8_t>(slot.Base)
                                                          : std::span<std::uint8_t>(slot.Extra);
                for (const FieldInfo& field : fields::Catalogue(holder, area)) {
                    // The base bytes settle the kind even for a field of the extra area, so
                    // slot.Base is passed here and not bytes.
                    if (NamedKind(holder, field, slot.Base) != kind) {
                        continue;
                    }
                    const std::int64_t value = fields::ReadField(field, bytes);
                    // A value at or past count names no record that moves and stays as it is: with
                    // count 5, a field holding 9 keeps 9. The bound also keeps the table lookup in
                    // Reorder's callback below the table's size.
                    if (fields::NamesNoRecord(field, value) || value >= count) {
                        continue;
                    }
                    const std::int64_t renumbered = newIndex(value);
                    fields::WriteField(field, bytes, renumbered < 0 ? field.noRecord : renumbered);
                }
            }
        }
    }
}

// Puts old record order[k] at index k for every k, references following.
void Reorder(Map& map, ObjectKind kind, const std::vector<std::int32_t>& order) {
    KindRecords& records = map.Records(kind);
    const auto count = static_cast<std::int32_t>(order.size());
    std::vector<std::int64_t> newIndexOf(order.size());
    std::vector<RecordSlot> slots(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Inverts order, which goes from new index to old: order {1, 2, 0} gives {2, 0, 1}, so a
        // field naming record 0 will name 2. order must hold each index below its size once.
        newIndexOf[static_cast<std::size_t>(order[k])] = static_cast<std::int64_t>(k);
    }
    Renumber(map, kind, count,
             [&](std::int64_t old) { return newIndexOf[static_cast<std::size_t>(old)]; });
    // Gathered in a second vector, because writing straight into Slots would overwrite records
    // still to be read. This follows Renumber, so the copies already carry the new indices.
    for (std::size_t k = 0; k < order.size(); ++k) {
        slots[k] = records.Slots[static_cast<std::size_t>(order[k])];
    }
    std::ranges::copy(slots, records.Slots.begin());
}

// Closes the gap a record leaves: erasing 2 of 5 makes references to 2 name no record and turns 3
// and 4 into 2 and 3. index must be below Count. The old last slot keeps its bytes but lies past
// the lowered Count.
void Erase(Map& map, ObjectKind kind, std::int32_t index) {
    KindRecords& records = map.Records(kind);
    const std::int32_t count = records.Count;
    Renumber(map, kind, count, [index](std::int64_t old) -> std::int64_t {
        return old == index ? -1 : old > index ? old - 1 : old;
    });
    const auto first = records.Slots.begin() + index;
    std::copy(first + 1, records.Slots.begin() + count, first);
    --records.Count;
}

// Opens a gap at index, which may equal Count to append. Inserting at 2 turns references to 2 and
// 3 into 3 and 4, while 0 and 1 stay. The caller must leave a slot free, since the last record
// moves up to slot Count.
void Insert(Map& map, ObjectKind kind, std::int32_t index, const RecordSlot& record) {
    KindRecords& records = map.Records(kind);
    const std::int32_t count = records.Count;
    Renumber(map, kind, count, [index](std::int64_t old) { return old >= index ? old + 1 : old; });
    const auto at = records.Slots.begin() + index;
    // Copied from the back because the ranges overlap one slot apart; a forward copy would repeat
    // the first record all the way up.
    std::copy_backward(at, records.Slots.begin() + count, records.Slots.begin() + count + 1);
    *at = record;
    ++records.Count;
}

std::vector<std::int32_t> Identity(std::int32_t count) {
    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        order[static_cast<std::size_t>(k)] = k;
    }
    return order;
}

// Writes value at offset, anywhere in the record's two areas as the catalogue sizes them.
void OverwriteByte(RecordSlot& slot, ObjectKind kind, std::int32_t offset, std::uint8_t value) {
    const std::int32_t baseSize = fields::AreaSize(kind, RecordArea::Base);
    // With areas of 40 and 60 bytes, offset 141 wraps to 41 and lands in byte 1 of the extra area,
    // whether or not the record has an extra record.
    const std::int32_t at = offset % (baseSize + fields::AreaSize(kind, RecordArea::Extra));
    std::uint8_t& byte = at < baseSize ? slot.Base[static_cast<std::size_t>(at)]
                                       : slot.Extra[static_cast<std::size_t>(at - baseSize)];
    byte = value;
}

void ApplyEdit(std::span<const std::uint8_t, kEditBytes> edit, Map& map) {
    // A first byte of 9 gives operation 2, Swap, and kind number 1, since 9 is 7 * 1 + 2.
    const auto operation = static_cast<EditOperation>(edit[0] % kEditOperations);
    const ObjectKind kind =
        KindAt(static_cast<std::size_t>((edit[0] / kEditOperations) % kKindCount));
    const std::int32_t first = edit[1] | (edit[2] << 8);
    const std::int32_t second = edit[3] | (edit[4] << 8);
    KindRecords& records = map.Records(kind);
    const std::int32_t count = records.Count;
    if (operation == EditOperation::Insert) {
        if (count < kSlotCapacity) {
            // Held by value, because Insert shifts the slots before it writes the record and a
            // reference into them could show another one by then. An empty kind gets a zeroed
            // record.
            const RecordSlot copy =
                count > 0 ? records.Slots[static_cast<std::size_t>(second % count)] : RecordSlot{};
            Insert(map, kind, first % (count + 1), copy);
        }
        return;
    }
    // Insert is dealt with above because it alone can work on an empty kind; from here on count is
    // a divisor.
    if (count == 0) {
        return;
    }
    const std::int32_t index = first % count;
    switch (operation) {
        case EditOperation::Erase:
            Erase(map, kind, index);
            break;
        case EditOperation::Swap: {
            std::vector<std::int32_t> order = Identity(count);
            std::swap(order[static_cast<std::size_t>(index)],
                      order[static_cast<std::size_t>(second % count)]);
            Reorder(map, kind, order);
            break;
        }
        case EditOperation::Move: {
            std::vector<std::int32_t> order = Identity(count);
            order.erase(order.begin() + index);
            // order is one shorter after the erase, so the largest position, count - 1, is its end
            // and still valid. Moving 0 to 2 among four records gives {1, 2, 0, 3}.
            order.insert(order.begin() + second % count, index);
            Reorder(map, kind, order);
            break;
        }
        case EditOperation::Overwrite:
        case EditOperation::OverwriteAgain:
            OverwriteByte(records.Slots[static_cast<std::size_t>(index)], kind, second, edit[5]);
            break;
        case EditOperation::OverwriteRun: {
            // With index 3 and second 0x0410 the run covers records 3 to 6 at offset 0x10, cut
            // short at count. A high byte of 0 writes nothing.
            const std::int32_t end = std::min(count, index + (second >> 8));
            for (std::int32_t record = index; record < end; ++record) {
                OverwriteByte(records.Slots[static_cast<std::size_t>(record)], kind, second & 0xFF,
                              edit[5]);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ApplyEdits(std::span<const std::uint8_t> script, Map& map) {
    // The edits use Count as a slot bound and a divisor, while Renumber asks StoredRecordCount, so
    // both start from the same number.
    for (const ObjectKind kind : kAllKinds) {
        map.Records(kind).Count = StoredRecordCount(map.Records(kind));
    }
    // Bytes left over after the last full edit are ignored: 13 bytes make two edits.
    for (std::size_t at = 0; at + kEditBytes <= script.size(); at += kEditBytes) {
        ApplyEdit(script.subspan(at).first<kEditBytes>(), map);
    }
}

}  // namespace tessary::fuzz
