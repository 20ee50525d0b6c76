#include "inspect/cell_fields.h"

#include "fields/field_catalogue.h"
#include "inspect/hex_text.h"

namespace tessary {

namespace {

std::string BitRange(const fields::FieldInfo& field) {
    const std::int32_t last = field.bitOffset + field.bitWidth - 1;
    return field.bitWidth == 1 ? "bit " + NumberText(field.bitOffset)
                               : "bits " + NumberText(field.bitOffset) + "-" + NumberText(last);
}

}  // namespace

std::string CellFieldsText(ObjectKind kind, RecordArea area, std::int32_t byteOffset,
                           std::span<const std::uint8_t> own,
                           std::optional<std::span<const std::uint8_t>> other) {
    const auto fieldsHere = fields::FieldsAtByte(kind, area, byteOffset);
    if (fieldsHere.empty()) {
        return {};
    }
    std::string text(KindName(kind));
    text += area == RecordArea::Base ? " base byte " : " extra byte ";
    text += NumberText(byteOffset) + " (0x" + HexText(byteOffset) + ")";
    for (const fields::FieldInfo* field : fieldsHere) {
        text += '\n';
        text += field->name;
        text += ", " + BitRange(*field) + ": " + NumberText(fields::ReadField(*field, own));
        if (other) {
            text += " (other panel: " + NumberText(fields::ReadField(*field, *other)) + ")";
        }
        if (field->rewrittenOnLoad) {
            text += "; rewritten on load";
        }
    }
    return text;
}

}  // namespace tessary
