/*
 * Runs the map checks on a decoded map and holds each finding against the map itself. A finding
 * must point at an entry of the check table, and its subject, like the other subject if it has
 * one, must name the header or a stored record, with a field's value as the map has it. The first
 * finding that fails is returned in a message with its line.
 */
#include "map_check_run.h"

#include <algorithm>

#include "check/check_table.h"
#include "check/map_check.h"
#include "fields/field_catalogue.h"
#include "map/record_view.h"

namespace tessary::fuzz {

namespace {

bool FromTheTable(const check::Finding& finding) {
    const std::span<const check::CheckInfo> checks = check::AllChecks();
    // Compared by address, so a copy of a table entry does not count as one.
    return std::ranges::any_of(
        checks, [&](const check::CheckInfo& info) { return &info == finding.check; });
}

// Whether subject names a record of the map and, for a field, holds its value there.
bool TrueOfTheMap(const check::Subject& subject, const Map& map) {
    if (subject.IsHeader()) {
        return subject.index == -1;
    }
    const KindRecords& records = map.Records(subject.kind);
    if (subject.index < 0 || subject.index >= StoredRecordCount(records)) {
        return false;
    }
    if (subject.field.empty()) {
        // A subject without a field speaks of the whole record and so must not carry a value.
        return !subject.value.has_value();
    }
    const fields::FieldInfo* field = fields::FindField(subject.kind, subject.area, subject.field);
    if (field == nullptr || !subject.value.has_value()) {
        return false;
    }
    const RecordSlot& slot = records.Slots.at(static_cast<std::size_t>(subject.index));
    // The base bytes are cut to the size of the kind's base area, which must not exceed the array;
    // the extra area is passed whole.
    const std::span<const std::uint8_t> bytes =
        subject.area == fields::RecordArea::Base
            ? std::span<const std::uint8_t>(slot.Base).first(
                  static_cast<std::size_t>(fields::AreaSize(subject.kind, subject.area)))
            : std::span<const std::uint8_t>(slot.Extra);
    return fields::ReadField(*field, bytes) == *subject.value;
}

}  // namespace

std::string BrokenMapCheck(const DecodeRun& run) {
    if (!run.decoded) {
        return {};
    }
    for (const check::Finding& finding : check::CheckMap(*run.map)) {
        const std::string line = check::FindingLine(finding);
        if (!FromTheTable(finding)) {
            return "a finding of no check in the table: " + line;
        }
        if (!TrueOfTheMap(finding.subject, *run.map) ||
            (finding.other.has_value() && !TrueOfTheMap(*finding.other, *run.map))) {
            return "a finding that names what the map does not hold: " + line;
        }
    }
    return {};
}

}  // namespace tessary::fuzz
