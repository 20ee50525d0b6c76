/*
 * Decodes both areas of each stored record with the field catalogue and stops at the first value
 * that cannot come from its field's bits. It also reads the extra index a second way, through the
 * catalogue's field, and compares that with ExtraIndexOf. A refused file passes without a look at
 * its map.
 */
#include "field_decode.h"

#include <cstdint>

#include "fields/field_catalogue.h"
#include "map/record_view.h"

namespace tessary::fuzz {

namespace {

bool Fits(const fields::FieldInfo& field, std::int64_t value) {
    const std::int64_t span = std::int64_t{1} << field.bitWidth;
    // A signed field of 8 bits has a span of 256 and takes -128 to 127, an unsigned one 0 to 255.
    // The shift is done in 64 bits so that a 32-bit field does not overflow it.
    return field.isSigned ? value >= -span / 2 && value < span / 2 : value >= 0 && value < span;
}

std::string BrokenArea(ObjectKind kind, fields::RecordArea area, std::int32_t index,
                       std::span<const std::uint8_t> bytes) {
    for (const fields::FieldValue& decoded : fields::DecodeArea(kind, area, bytes)) {
        if (!Fits(*decoded.field, decoded.value)) {
            return std::string(KindName(kind)) + " " + std::to_string(index) + " field " +
                   std::string(decoded.field->name) + " = " + std::to_string(decoded.value) +
                   " does not fit its bits";
        }
    }
    return {};
}

}  // namespace

std::string BrokenFieldDecode(const DecodeRun& run) {
    if (!run.decoded) {
        return {};
    }
    for (const ObjectKind kind : kAllKinds) {
        const KindRecords& records = run.map->Records(kind);
        const fields::FieldInfo* extra = fields::FindField(kind, fields::RecordArea::Base, "extra");
        for (std::int32_t index = 0; index < StoredRecordCount(records); ++index) {
            const RecordSlot& slot = records.Slots[static_cast<std::size_t>(index)];
            for (const fields::RecordArea area :
                 {fields::RecordArea::Base, fields::RecordArea::Extra}) {
                const std::span<const std::uint8_t> bytes =
                    area == fields::RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                                     : std::span<const std::uint8_t>(slot.Extra);
                if (std::string broken = BrokenArea(kind, area, index, bytes); !broken.empty()) {
                    return broken;
                }
            }
            // A kind whose catalogue lacks the field counts as broken as well; the null test comes
            // first because the pointer is dereferenced for ReadField.
            if (extra == nullptr || fields::ReadField(*extra, slot.Base) !=
                                        ExtraIndexOf(slot, BaseRecordLength(kind))) {
                return std::string(KindName(kind)) + " " + std::to_string(index) +
                       ": the extra field is not the extra index";
            }
        }
    }
    return {};
}

}  // namespace tessary::fuzz
