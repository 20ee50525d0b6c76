#include "map_check_run.h"

#include <algorithm>

#include "check/check_table.h"
#include "check/map_check.h"
#include "fields/field_catalogue.h"
#include "store/record_view.h"

namespace tessary::fuzz {

namespace {

bool FromTheTable(const check::Finding& finding) {
    const std::span<const check::CheckInfo> checks = check::AllChecks();
    return std::ranges::any_of(
        checks, [&](const check::CheckInfo& info) { return &info == finding.check; });
}

// Whether subject names a record of the store and, for a field, holds its value there.
bool TrueOfTheStore(const check::Subject& subject, const PanelStore& store) {
    if (subject.IsHeader()) {
        return subject.index == -1;
    }
    const KindTable& table = store.Table(subject.kind);
    if (subject.index < 0 || subject.index >= StoredRecordCount(table)) {
        return false;
    }
    if (subject.field.empty()) {
        return !subject.value.has_value();
    }
    const fields::FieldInfo* field = fields::FindField(subject.kind, subject.area, subject.field);
    if (field == nullptr || !subject.value.has_value()) {
        return false;
    }
    const RecordSlot& slot = table.Slots.at(static_cast<std::size_t>(subject.index));
    const std::span<const std::uint8_t> bytes =
        subject.area == fields::RecordArea::Base
            ? std::span<const std::uint8_t>(slot.Base).first(
                  static_cast<std::size_t>(fields::AreaSize(subject.kind, subject.area)))
            : std::span<const std::uint8_t>(slot.Extra);
    return fields::ReadField(*field, bytes) == *subject.value;
}

}  // namespace

std::string BrokenMapCheck(const DecodeRun& run) {
    if (!run.result.has_value()) {
        return {};
    }
    for (const check::Finding& finding : check::CheckMap(*run.result, *run.store)) {
        const std::string line = check::FindingLine(finding);
        if (!FromTheTable(finding)) {
            return "a finding of no check in the table: " + line;
        }
        if (!TrueOfTheStore(finding.subject, *run.store) ||
            (finding.other.has_value() && !TrueOfTheStore(*finding.other, *run.store))) {
            return "a finding that names what the map does not hold: " + line;
        }
    }
    return {};
}

}  // namespace tessary::fuzz
