/*
 * Describes one map as JSON Lines. MapObject gathers the facts about the file and serves other
 * reports as well; WriteMapJson writes that object and then a line per stored record the filter
 * lets through. AreaFields turns a record's bytes into named values by walking the field
 * catalogue, so the catalogue sets both the keys and their order.
 */
#include "dump/json_map.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "fields/field_catalogue.h"
#include "fields/header_fields.h"
#include "map/record_view.h"

namespace tessary::dump {

namespace {

JsonObject AreaFields(ObjectKind kind, fields::RecordArea area,
                      std::span<const std::uint8_t> bytes) {
    JsonObject values = JsonObject::object();
    for (const fields::FieldInfo& field : fields::Catalogue(kind, area)) {
        values[std::string(field.name)] = fields::ReadField(field, bytes);
    }
    return values;
}

}  // namespace

JsonObject MapObject(std::string_view file, const LoadedMap& map, std::string_view side) {
    const Map& decoded = map.Decoded();
    JsonObject object = {{"type", "map"}};
    // Added before "file" because members keep the order they are added in.
    if (!side.empty()) {
        object["side"] = side;
    }
    object["file"] = JsonFileName(file);
    JsonObject header = JsonObject::object();
    for (const fields::HeaderFieldValue& value : fields::HeaderFieldValues(decoded.Header)) {
        header[JsonKey(value.Name)] = HeaderValueJson(value);
    }
    object["header"] = std::move(header);
    JsonObject records = JsonObject::object();
    for (const ObjectKind kind : kAllKinds) {
        // Counts the records actually stored, apart from the counts the header object reports.
        records[std::string(KindName(kind))] = StoredRecordCount(map.Decoded().Records(kind));
    }
    object["records"] = std::move(records);
    object["crcOk"] = decoded.CrcOk();
    object["truncated"] = decoded.Truncated;
    object["damaged"] = map.Damaged();
    return object;
}

void WriteMapJson(std::ostream& out, std::string_view file, const LoadedMap& map,
                  const RecordFilter& filter) {
    WriteJsonLine(out, MapObject(file, map));
    const std::string safeFile = JsonFileName(file);
    for (const ObjectKind kind : kAllKinds) {
        if (!filter.ShowsKind(kind)) {
            continue;
        }
        const KindRecords& table = map.Decoded().Records(kind);
        // Both bounds are inclusive. With 4 records stored and a filter ending at 10 the last
        // index is 3; with none stored it is -1 and the loop does not run.
        const std::int32_t last = std::min(StoredRecordCount(table) - 1, filter.Last);
        for (std::int32_t index = filter.First; index <= last; ++index) {
            // A map written on its own counts as side A for the filter.
            if (!filter.ShowsRecord(MapSide::A, kind, index)) {
                continue;
            }
            const RecordSlot& slot = table.Slots[static_cast<std::size_t>(index)];
            JsonObject record = {
                {"type", "record"}, {"file", safeFile}, {"kind", KindName(kind)}, {"index", index}};
            record["base"] = AreaFields(kind, fields::RecordArea::Base, slot.Base);
            // Whether a slot has an extra record is judged with the size of the kind's base area.
            record["extra"] = HasExtraRecord(slot, fields::AreaSize(kind, fields::RecordArea::Base))
                                  ? AreaFields(kind, fields::RecordArea::Extra, slot.Extra)
                                  : JsonObject(nullptr);
            WriteJsonLine(out, record);
        }
    }
}

}  // namespace tessary::dump
