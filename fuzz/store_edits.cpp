/*
 * Applies a byte script to the records of a panel store, as a series of erasures, insertions,
 * reorderings and raw byte changes. ApplyEdits settles the Counts and cuts the script into edits;
 * ApplyEdit decodes each one, using remainders to bring its numbers into range. Erase, Insert and
 * Reorder call Renumber before they move any slot, while slots and Count still match the old
 * indexes that the references hold. Overwrites renumber nothing, so they can leave a reference
 * naming a record that does not exist.
 */
#include "store_edits.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "fields/field_catalogue.h"
#include "store/record_view.h"

namespace tessary::fuzz {

namespace {

using fields::FieldInfo;
using fields::FieldTarget;
using fields::RecordArea;

// The kind of record a field names directly in a record with base bytes base, or NoKind: an
// extra index names an extra record, which goes wherever its owner goes.
ObjectKind NamedKind(ObjectKind holder, const FieldInfo& field,
                     std::span<const std::uint8_t> base) {
    // The base bytes are passed along because the target of a field can depend on them, even for a
    // field of the extra area.
    switch (fields::TargetIn(holder, field, base)) {
        case FieldTarget::Sector:
            return Sector;
        case FieldTarget::Wall:
            return Wall;
        case FieldTarget::Sprite:
            return Sprite;
        default:
            return NoKind;
    }
}

// Bit 0 is the lowest bit of byte 0, and a field may cross bytes. Writing 5 at offset 6 with width
// 4 sets bit 6 and clears bit 7 of the first byte, then sets bit 0 and clears bit 1 of the next.
// Bits outside the field stay as they were, and value bits above the width are dropped.
void WriteField(const FieldInfo& field, std::span<std::uint8_t> bytes, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::int32_t bit = 0; bit < field.bitWidth; ++bit) {
        const std::int32_t at = field.bitOffset + bit;
        std::uint8_t& byte = bytes[static_cast<std::size_t>(at / 8)];
        const auto mask = static_cast<std::uint8_t>(1U << (at % 8));
        byte = ((bits >> bit) & 1U) != 0 ? static_cast<std::uint8_t>(byte | mask)
                                         : static_cast<std::uint8_t>(byte & ~mask);
    }
}

// Rewrites every field of every stored record that names a record of kind below count as
// newIndex(old); a negative new index writes the field's value for no record.
void Renumber(PanelStore& store, ObjectKind kind, std::int32_t count,
              const std::function<std::int64_t(std::int64_t)>& newIndex) {
    // Every kind is searched, not just the one being renumbered, since a record of one kind can
    // name records of another.
    for (const ObjectKind holder : kAllKinds) {
        KindTable& table = store.Table(holder);
        const std::int32_t baseSize = fields::AreaSize(holder, RecordArea::Base);
        for (std::int32_t record = 0; record < StoredRecordCount(table); ++record) {
            RecordSlot& slot = table.Slots[static_cast<std::size_t>(record)];
            const bool hasExtra = HasExtraRecord(slot, baseSize);
            for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
                if (area == RecordArea::Extra && !hasExtra) {
                    continue;
                }
                const std::span<std::uint8_t> bytes = area == RecordArea::Base
                                                          ? std::span<std::uint8_t>(slot.Base)
                                                          : std::span<std::uint8_t>(slot.Extra);
                for (const FieldInfo& field : fields::Catalogue(holder, area)) {
                    if (NamedKind(holder, field, slot.Base) != kind) {
                        continue;
                    }
                    const std::int64_t value = fields::ReadField(field, bytes);
                    // A value at or past count names no stored record and stays as it is;
                    // Reorder's table has no entry for it.
                    if (fields::NamesNoRecord(field, value) || value >= count) {
                        continue;
                    }
                    const std::int64_t renumbered = newIndex(value);
                    WriteField(field, bytes, renumbered < 0 ? field.noRecord : renumbered);
                }
            }
        }
    }
}

// Puts old record order[k] at index k for every k, references following.
void Reorder(PanelStore& store, ObjectKind kind, const std::vector<std::int32_t>& order) {
    // The order must hold each index from 0 to size - 1 exactly once, as newIndexOf is its
    // inverse. For order {1, 2, 0} it becomes {2, 0, 1}: old record 0 goes to index 2, and
    // references to it become 2.
    KindTable& table = store.Table(kind);
    const auto count = static_cast<std::int32_t>(order.size());
    std::vector<std::int64_t> newIndexOf(order.size());
    std::vector<RecordSlot> slots(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        newIndexOf[static_cast<std::size_t>(order[k])] = static_cast<std::int64_t>(k);
    }
    Renumber(store, kind, count,
             [&](std::int64_t old) { return newIndexOf[static_cast<std::size_t>(old)]; });
    // Copied only after Renumber, so the slots carry their new references with them. The separate
    // vector keeps a slot from being overwritten before it has been read.
    for (std::size_t k = 0; k < order.size(); ++k) {
        slots[k] = table.Slots[static_cast<std::size_t>(order[k])];
    }
    std::ranges::copy(slots, table.Slots.begin());
}

// The index must be below Count. Erasing 1 of 4 records turns references to 2 and 3 into 1 and 2,
// and those to 1 into the field's value for no record.
void Erase(PanelStore& store, ObjectKind kind, std::int32_t index) {
    KindTable& table = store.Table(kind);
    const std::int32_t count = table.Count;
    Renumber(store, kind, count, [index](std::int64_t old) -> std::int64_t {
        return old == index ? -1 : old > index ? old - 1 : old;
    });
    const auto first = table.Slots.begin() + index;
    std::copy(first + 1, table.Slots.begin() + count, first);
    --table.Count;
}

// Needs a free slot, and an index from 0 to Count, where Count appends. References at or above the
// index go up by one; those inside record are stored as given. The record must not be a reference
// into this table, because the shift below would change it before it is stored.
void Insert(PanelStore& store, ObjectKind kind, std::int32_t index, const RecordSlot& record) {
    KindTable& table = store.Table(kind);
    const std::int32_t count = table.Count;
    Renumber(store, kind, count,
             [index](std::int64_t old) { return old >= index ? old + 1 : old; });
    const auto at = table.Slots.begin() + index;
    // The ranges overlap and move upwards, so the copy has to start from the last slot.
    std::copy_backward(at, table.Slots.begin() + count, table.Slots.begin() + count + 1);
    *at = record;
    ++table.Count;
}

// The order that changes nothing, from which Swap and Move make theirs.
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
    // Offsets run through the base and on into the extra area, then wrap. With areas of, say, 32
    // and 60 bytes, offset 40 is extra byte 8 and offset 100 is base byte 8.
    const std::int32_t at = offset % (baseSize + fields::AreaSize(kind, RecordArea::Extra));
    std::uint8_t& byte = at < baseSize ? slot.Base[static_cast<std::size_t>(at)]
                                       : slot.Extra[static_cast<std::size_t>(at - baseSize)];
    byte = value;
}

void ApplyEdit(std::span<const std::uint8_t, kEditBytes> edit, PanelStore& store) {
    const auto operation = static_cast<EditOperation>(edit[0] % kEditOperations);
    // One byte picks both: its remainder gives the operation and its quotient the kind.
    const ObjectKind kind =
        KindAt(static_cast<std::size_t>((edit[0] / kEditOperations) % kKindCount));
    // Low byte first: 0x34 then 0x12 gives 0x1234. The result is never negative, so the remainders
    // taken from it are valid indexes.
    const std::int32_t first = edit[1] | (edit[2] << 8);
    const std::int32_t second = edit[3] | (edit[4] << 8);
    KindTable& table = store.Table(kind);
    const std::int32_t count = table.Count;
    // Handled before the check for an empty table, since it is the one operation that can work on
    // none: it then inserts a blank slot. A full table is left alone.
    if (operation == EditOperation::Insert) {
        if (count < kSlotCapacity) {
            const RecordSlot copy =
                count > 0 ? table.Slots[static_cast<std::size_t>(second % count)] : RecordSlot{};
            Insert(store, kind, first % (count + 1), copy);
        }
        return;
    }
    // Everything below divides by count.
    if (count == 0) {
        return;
    }
    const std::int32_t index = first % count;
    switch (operation) {
        case EditOperation::Erase:
            Erase(store, kind, index);
            break;
        case EditOperation::Swap: {
            std::vector<std::int32_t> order = Identity(count);
            std::swap(order[static_cast<std::size_t>(index)],
                      order[static_cast<std::size_t>(second % count)]);
            Reorder(store, kind, order);
            break;
        }
        case EditOperation::Move: {
            std::vector<std::int32_t> order = Identity(count);
            // After the erasure count - 1 entries remain, so every position from 0 to count - 1 is
            // valid for the insertion, the end included. Moving record 0 of 4 to position 2 gives
            // {1, 2, 0, 3}.
            order.erase(order.begin() + index);
            order.insert(order.begin() + second % count, index);
            Reorder(store, kind, order);
            break;
        }
        case EditOperation::Overwrite:
        case EditOperation::OverwriteAgain:
            OverwriteByte(table.Slots[static_cast<std::size_t>(index)], kind, second, edit[5]);
            break;
        case EditOperation::OverwriteRun: {
            // The high byte of second is the length and its low byte the offset: 0x0305 changes
            // byte 5 of three records. The run stops at the last record, and a length of zero
            // changes nothing.
            const std::int32_t end = std::min(count, index + (second >> 8));
            for (std::int32_t record = index; record < end; ++record) {
                OverwriteByte(table.Slots[static_cast<std::size_t>(record)], kind, second & 0xFF,
                              edit[5]);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ApplyEdits(std::span<const std::uint8_t> script, PanelStore& store) {
    for (const ObjectKind kind : kAllKinds) {
        // From here on Count can be used directly as the number of slots to index, whatever the
        // decoded file claimed.
        store.Table(kind).Count = StoredRecordCount(store.Table(kind));
    }
    // Each edit works on what the ones before it left; a tail shorter than kEditBytes is ignored.
    for (std::size_t at = 0; at + kEditBytes <= script.size(); at += kEditBytes) {
        ApplyEdit(script.subspan(at).first<kEditBytes>(), store);
    }
}

}  // namespace tessary::fuzz
