#include "check/cut_file.h"

#include "fields/field_catalogue.h"
#include "fields/record_fields.h"
#include "match/record_readings.h"

namespace tessary::check {

using namespace tessary::fields;

namespace {

// Whether index is one of kind's records that the header states and the file does not hold.
bool LostInTheCut(const MapFields& map, ObjectKind kind, std::int64_t index) {
    const std::int32_t read = map.Decoded().RecordsRead.at(KindIndex(kind));
    return index >= read && index < map.Header().Count(kind);
}

// Whether subject's value names a record lost in the cut, or, for a sector's wallnum, its walls
// run into them.
bool NamesLostRecord(const MapFields& map, const Subject& subject) {
    if (subject.IsHeader() || subject.field.empty() || !subject.value.has_value()) {
        return subject.kind != NoKind && LostInTheCut(map, subject.kind, subject.index);
    }
    if (subject.kind == Sector && subject.field == Sectors().wallnum.Name()) {
        const std::int64_t first = map.Value(Sectors().wallptr, subject.index);
        return first + *subject.value > map.Count(Wall) &&
               first + *subject.value <= map.Header().Count(Wall);
    }
    // An extra index names an extra record, which the file holds with its owner.
    const FieldInfo* field = FindField(subject.kind, subject.area, subject.field);
    if (field == nullptr || match::NamesExtraRecord(field->target)) {
        return false;
    }
    const ObjectKind target = match::TargetKind(field->target);
    return target != NoKind && LostInTheCut(map, target, *subject.value);
}

}  // namespace

bool FollowsFromTheCut(const MapFields& map, const Finding& finding) {
    if (!map.Decoded().Truncated || finding.subject.IsHeader()) {
        return false;
    }
    return NamesLostRecord(map, finding.subject) ||
           (finding.other.has_value() && NamesLostRecord(map, *finding.other));
}

}  // namespace tessary::check
