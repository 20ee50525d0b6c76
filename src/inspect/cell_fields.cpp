/*
 * Builds the tooltip for one byte of a hex box. The byte is looked up in the field catalogue, and
 * each field touching it gets a line with its whole value, read from the area's full bytes, so a
 * field spanning several bytes reads the same from each of them.
 */
#include "inspect/cell_fields.h"

#include "fields/field_catalogue.h"
#include "fields/value_names.h"
#include "inspect/hex_text.h"

namespace tessary {

namespace {

std::string ValueText(const fields::FieldInfo& field, std::int64_t value, const ValueNamer& names) {
    // Calling an empty std::function throws, and both namers default to empty, so without one the
    // number stands alone.
    return fields::NamedValueText(value, names ? names(field, value) : std::string());
}

}  // namespace

std::string BitRangeText(const fields::FieldInfo& field) {
    // The last bit is inclusive: offset 304 and width 16 give bits 304-319.
    const std::int32_t last = field.bitOffset + field.bitWidth - 1;
    return field.bitWidth == 1 ? "bit " + NumberText(field.bitOffset)
                               : "bits " + NumberText(field.bitOffset) + "-" + NumberText(last);
}

std::string CellFieldsText(ObjectKind kind, RecordArea area, std::int32_t byteOffset,
                           std::span<const std::uint8_t> own,
                           std::optional<std::span<const std::uint8_t>> other,
                           const ValueNamer& ownNames, const ValueNamer& otherNames) {
    const auto fieldsHere = fields::FieldsAtByte(kind, area, byteOffset);
    if (fieldsHere.empty()) {
        return {};
    }
    std::string text(KindName(kind));
    text += area == RecordArea::Base ? " base byte " : " extra byte ";
    text += NumberText(byteOffset) + " (0x" + HexText(byteOffset) + ")";
    // Byte 1 of a sprite's extra record covers bits 8-15, so it lists reference (bits 0-13), state
    // (bit 14) and busy (bits 15-31).
    for (const fields::FieldInfo* field : fieldsHere) {
        text += '\n';
        text += field->name;
        text += ", " + BitRangeText(*field) + ": " +
                ValueText(*field, fields::ReadField(*field, own), ownNames);
        if (other) {
            text += " (other panel: " +
                    ValueText(*field, fields::ReadField(*field, *other), otherNames) + ")";
        }
        if (field->rewrittenOnLoad) {
            text += "; ";
            text += kRewrittenOnLoad;
        }
    }
    return text;
}

}  // namespace tessary
