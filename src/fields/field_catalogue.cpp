/*
 * Answers what a map record's fields are, where they lie, what values its bytes hold and which
 * records those values name. Catalogue picks the table for a kind and area, and the searches and
 * decoding here walk that span, handing out pointers into it. Those pointers also serve as
 * identities: TargetIn and TargetDependsOnRecord recognise a field by its address, so a copied
 * FieldInfo would be taken for an ordinary field.
 */
#include "fields/field_catalogue.h"

#include <algorithm>
#include <array>

#include "fields/field_tables.h"
#include "fields/game_values.h"

namespace tessary::fields {

std::span<const FieldInfo> Catalogue(ObjectKind kind, RecordArea area) {
    const std::size_t index = KindIndex(kind);
    // A kind without tables gets an empty span, so loops over it do nothing and FindField returns
    // nullptr.
    if (index >= tables::kKindTables.size()) {
        return {};
    }
    const tables::KindTables& kindTables = tables::kKindTables[index];
    return area == RecordArea::Base ? kindTables.Base() : kindTables.Extra();
}

const FieldInfo* FindField(ObjectKind kind, RecordArea area, std::string_view name) {
    const std::span<const FieldInfo> fields = Catalogue(kind, area);
    const auto found = std::ranges::find_if(fields, [name](const FieldInfo& field) {
        // Most fields may have no alias; without the emptiness test an empty name would match the
        // first of them.
        return field.name == name || (!field.alias.empty() && field.alias == name);
    });
    return found == fields.end() ? nullptr : &*found;
}

std::int32_t AreaSize(ObjectKind kind, RecordArea area) {
    // The extra sizes are those the game writes; a map may declare others.
    return area == RecordArea::Base ? BaseRecordLength(kind) : ExtraRecordLength(kind);
}

std::vector<FieldValue> DecodeArea(ObjectKind kind, RecordArea area,
                                   std::span<const std::uint8_t> bytes) {
    const std::span<const FieldInfo> fields = Catalogue(kind, area);
    std::vector<FieldValue> values;
    values.reserve(fields.size());
    for (const FieldInfo& field : fields) {
        values.push_back({&field, ReadField(field, bytes)});
    }
    return values;
}

std::vector<const FieldInfo*> FieldsAtByte(ObjectKind kind, RecordArea area,
                                           std::int32_t byteOffset) {
    std::vector<const FieldInfo*> found;
    if (byteOffset < 0 || byteOffset >= AreaSize(kind, area)) {
        return found;
    }
    const std::int32_t firstBit = byteOffset * 8;
    const std::int32_t endBit = firstBit + 8;
    for (const FieldInfo& field : Catalogue(kind, area)) {
        // Half-open ranges overlap when each starts before the other ends. Byte 1 spans bits 8 to
        // 16: a field at bit 6 of width 4 ends at 10 and is found, one of width 2 ends at 8 and is
        // not.
        if (field.bitOffset < endBit && field.bitOffset + field.bitWidth > firstBit) {
            found.push_back(&field);
        }
    }
    return found;
}

bool TargetDependsOnRecord(ObjectKind kind, const FieldInfo& field) {
    // Looked up once: the matcher asks for every reference of every record of two maps.
    static const FieldInfo* const owner = FindField(Sprite, RecordArea::Base, "owner");
    static const FieldInfo* const marker1 = FindField(Sector, RecordArea::Extra, "marker1");
    return (kind == Sprite && &field == owner) || (kind == Sector && &field == marker1);
}

FieldTarget TargetIn(ObjectKind kind, const FieldInfo& field, std::span<const std::uint8_t> base) {
    static const FieldInfo* const statnum = FindField(Sprite, RecordArea::Base, "statnum");
    static const FieldInfo* const sectorType = FindField(Sector, RecordArea::Base, "type");
    if (!TargetDependsOnRecord(kind, field)) {
        return field.target;
    }
    // Past the guard above, a sprite's field can only be owner and a sector's only marker1.
    if (kind == Sprite) {
        return ReadField(*statnum, base) == kStatMarker ? FieldTarget::Sector : field.target;
    }
    // The type lies in the base record although marker1 is an extra field, hence the base bytes as
    // parameter.
    const std::int64_t type = ReadField(*sectorType, base);
    return type == kSectorSlideMarked || type == kSectorSlide ? field.target : FieldTarget::None;
}

}  // namespace tessary::fields
