/*
 * Writes a map as lines of text: header values, then the decoder's lines, then the records the
 * filter lets through. WriteMapText gathers it all in one string, which the Append functions
 * extend and Flush hands to the stream and empties whenever it has reached kTextPieceSize. The
 * RecordText value selects both the header's form and the function that writes a record's line.
 */
#include "dump/map_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "fields/header_fields.h"
#include "inspect/hex_text.h"
#include "map/record_view.h"
#include "mapfile/header_values.h"

namespace tessary::dump {

namespace {

// The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars always fits
// into the 24 here and its error code needs no check.
void AppendNumber(std::string& text, std::int64_t value) {
    std::array<char, 24> digits{};
    const std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), written.ptr);
}

void Flush(std::ostream& out, std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

}  // namespace

void AppendRecordLine(std::string& text, ObjectKind kind, std::int32_t index,
                      const RecordSlot& slot, std::int32_t extraLength) {
    const std::int32_t recordLength = BaseRecordLength(kind);
    text.append(KindName(kind));
    text.push_back(' ');
    AppendNumber(text, index);
    text.push_back(':');
    AppendHexCells(text, std::span(slot.Base).first(static_cast<std::size_t>(recordLength)));
    if (HasExtraRecord(slot, recordLength)) {
        text.append(" | extra");
        // A negative length prints no cells, and one above kExtraAreaSize is cut to that size, so
        // a length taken from a map's header cannot push the span past the kept area.
        const auto shown = static_cast<std::size_t>(std::clamp(extraLength, 0, kExtraAreaSize));
        AppendHexCells(text, std::span(slot.Extra).first(shown));
    } else {
        text.append(" | no extra (index ");
        AppendNumber(text, ExtraIndexOf(slot, recordLength));
        text.push_back(')');
    }
    text.push_back('\n');
}

void WriteMapText(std::ostream& out, const Map& map, std::span<const std::string> decoderLines,
                  RecordText records, const RecordFilter& filter) {
    std::string text;
    // The size is tested after a record's line has been added, so text can pass kTextPieceSize by
    // that line; the spare 1024 bytes leave room for it.
    text.reserve(kTextPieceSize + 1024);
    // The bytes text keeps the window's rows; the fields name the whole header.
    if (records == RecordText::Fields || records == RecordText::NamedFields) {
        for (const fields::HeaderFieldValue& value : fields::HeaderFieldValues(map.Header)) {
            text.append(value.Name);
            text.append(" = ");
            text.append(value.Text());
            text.push_back('\n');
        }
    } else {
        for (const HeaderValue& value : NamedHeaderValues(map.Header)) {
            text.append(value.Name);
            text.append(" = ");
            AppendNumber(text, value.Value);
            text.push_back('\n');
        }
    }
    for (const std::string& line : decoderLines) {
        text.append(line);
        text.push_back('\n');
    }
    // Read only for the names, which need the map read by field.
    std::optional<fields::MapFields> mapFields;
    // Built from the MapFields held in mapFields, which is declared first and therefore destroyed
    // after names.
    std::optional<fields::ValueNames> names;
    if (records == RecordText::NamedFields) {
        names.emplace(mapFields.emplace(map));
    }
    for (const ObjectKind kind : kAllKinds) {
        if (!filter.ShowsKind(kind)) {
            continue;
        }
        const KindRecords& table = map.Records(kind);
        // An empty table makes last -1, so the loop does not run for a filter that starts at 0.
        const std::int32_t last = std::min(StoredRecordCount(table) - 1, filter.Last);
        for (std::int32_t index = filter.First; index <= last; ++index) {
            // There is just one map here, so the filter is asked about side A.
            if (!filter.ShowsRecord(MapSide::A, kind, index)) {
                continue;
            }
            const RecordSlot& slot = table.Slots[static_cast<std::size_t>(index)];
            // names is filled for NamedFields alone, so this test comes first and the plain Fields
            // form second; what remains is Bytes.
            if (names.has_value()) {
                AppendNamedRecordFieldsLine(text, kind, index, slot, *names);
            } else if (records == RecordText::Fields) {
                AppendRecordFieldsLine(text, kind, index, slot);
            } else {
                AppendRecordLine(text, kind, index, slot, map.Header.ExtraLength(kind));
            }
            if (text.size() >= kTextPieceSize) {
                Flush(out, text);
            }
        }
    }
    // Writes what has gathered since the last full piece, which for a small map is the whole text.
    Flush(out, text);
}

}  // namespace tessary::dump
