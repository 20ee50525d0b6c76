/*
 * Builds the tables that tell the matcher how to read records: the fields of each kind's two
 * areas, and which of those fields name other records. CatalogueReadings comes first, and
 * FindReferenceFields then filters its fields against the records of both maps. Some base fields
 * name a record only in certain records, so the reference list depends on the maps and not on the
 * catalogue alone.
 */
#include "match/record_readings.h"

#include <algorithm>

#include "map/record_view.h"

namespace tessary::match {

namespace {

using fields::FieldTarget;
using fields::RecordArea;

AreaReading CatalogueArea(ObjectKind kind, RecordArea area, std::int32_t storeSize,
                          fields::ComparedFields compared) {
    return {fields::Catalogue(kind, area), std::min(fields::AreaSize(kind, area), storeSize),
            compared};
}

}  // namespace

RecordReadings CatalogueReadings(fields::ComparedFields compared) {
    RecordReadings readings;
    for (const ObjectKind kind : kAllKinds) {
        readings.at(KindIndex(kind)) = {
            CatalogueArea(kind, RecordArea::Base, kBaseAreaSize, compared),
            CatalogueArea(kind, RecordArea::Extra, kExtraAreaSize, compared)};
    }
    return readings;
}

ReferenceFieldLists FindReferenceFields(const RecordReadings& readings, const Map& a,
                                        const Map& b) {
    ReferenceFieldLists lists;
    for (const ObjectKind kind : kAllKinds) {
        const KindReading& reading = readings.at(KindIndex(kind));
        std::vector<ReferenceField>& references = lists.at(KindIndex(kind));
        for (const fields::FieldInfo& field : reading.Base.Fields) {
            if (!reading.Base.Compares(field)) {
                continue;
            }
            bool namesRecords = field.target != FieldTarget::None;
            if (!namesRecords && !fields::TargetDependsOnRecord(kind, field)) {
                continue;
            }
            // Both maps are searched so that one list serves both and a slot means the same field
            // on either side. The search ends at the first record that has the field name
            // something; a field with a fixed target skips it, and with no records at all the
            // field is left out.
            for (const Map* map : {&a, &b}) {
                const KindRecords& table = map->Records(kind);
                for (std::int32_t record = 0; !namesRecords && record < StoredRecordCount(table);
                     ++record) {
                    const auto& base = table.Slots[static_cast<std::size_t>(record)].Base;
                    namesRecords = fields::TargetIn(kind, field, base) != FieldTarget::None;
                }
            }
            if (namesRecords) {
                references.push_back({RecordArea::Base, &field});
            }
        }
        // Extra fields count only by their fixed target. They must follow the base fields, since
        // comparisons walk the slots area by area.
        for (const fields::FieldInfo& field : reading.Extra.Fields) {
            if (field.target != FieldTarget::None && reading.Extra.Compares(field)) {
                references.push_back({RecordArea::Extra, &field});
            }
        }
    }
    return lists;
}

// Takes the base record's bytes even when the field lies in the extra area.
FieldTarget TargetIn(ObjectKind kind, const ReferenceField& field,
                     std::span<const std::uint8_t> base) {
    return fields::TargetIn(kind, *field.Field, base);
}

}  // namespace tessary::match
