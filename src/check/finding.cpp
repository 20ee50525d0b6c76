/*
 * Turns findings into the lines a user reads. The pieces build on each other: a record's name,
 * then its field and value, then the problem and severity, and last the sector. A finding's
 * severity and name come from the check it points to, not from the finding itself.
 */
#include "check/finding.h"

#include "check/check_table.h"

namespace tessary::check {

using namespace tessary::fields;

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    // Reached just by a value that is none of the enumerators.
    return "?";
}

Severity SeverityOf(const Finding& finding) {
    // The pointer is followed untested, so a finding must have its check set before it is
    // described; a default one holds null.
    return finding.check->severity;
}

std::string_view CheckName(const Finding& finding) {
    return finding.check->name;
}

std::string RecordName(ObjectKind kind, std::int32_t index) {
    if (kind == NoKind) {
        return "header";
    }
    return std::string(KindName(kind)) + " " + std::to_string(index);
}

std::string FieldLabel(const Subject& subject) {
    // Base and header fields go by their bare names; the "x" prefix tells an extra field from a
    // base field of the same name.
    if (subject.field.empty() || subject.area == RecordArea::Base || subject.IsHeader()) {
        return std::string(subject.field);
    }
    return "x" + std::string(KindName(subject.kind)) + " " + std::string(subject.field);
}

namespace {

// The field and its value, or nothing for a whole record.
std::string FieldAndValue(const Subject& subject) {
    std::string text = FieldLabel(subject);
    if (subject.value.has_value()) {
        // The space is added just when a label precedes the value.
        text += (text.empty() ? "" : " ") + std::to_string(*subject.value);
    }
    return text;
}

}  // namespace

std::string Describe(const Subject& subject) {
    std::string text = RecordName(subject.kind, subject.index);
    const std::string field = FieldAndValue(subject);
    if (!field.empty()) {
        text += " " + field;
    }
    return text;
}

std::string FindingLine(const Finding& finding) {
    std::string line = RecordName(finding.subject.kind, finding.subject.index) + ": ";
    const std::string field = FieldAndValue(finding.subject);
    if (!field.empty()) {
        line += field + " ";
    }
    line += finding.problem;
    line += " [";
    line += SeverityName(SeverityOf(finding));
    line += "]";
    return line;
}

std::string LocatedLine(const Finding& finding) {
    std::string line = FindingLine(finding);
    if (finding.sector.has_value()) {
        // FindingLine starts with this same record name, so its length is the place to insert.
        // "wall 2041" has 9 characters, and the sector goes in at 9, just before the colon. A
        // change to how FindingLine begins must be matched here.
        const std::size_t record = RecordName(finding.subject.kind, finding.subject.index).size();
        line.insert(record, " (sector " + std::to_string(*finding.sector) + ")");
    }
    return line;
}

}  // namespace tessary::check
