#include "dump/check_report.h"

#include <algorithm>

namespace tessary::dump {

bool ShowsFinding(const check::Finding& finding, const RecordFilter& records) {
    const check::Subject& subject = finding.subject;
    if (subject.IsHeader()) {
        return records.ShowsAll();
    }
    return records.Shows(subject.kind, subject.index);
}

void WriteFindings(std::ostream& out, std::string_view prefix,
                   std::span<const check::Finding> findings, const RecordFilter& records) {
    for (const check::Finding& finding : findings) {
        if (ShowsFinding(finding, records)) {
            out << prefix << check::FindingLine(finding) << '\n';
        }
    }
}

bool AnyFault(std::span<const check::Finding> findings) {
    return std::ranges::any_of(findings, [](const check::Finding& finding) {
        return check::SeverityOf(finding) != check::Severity::Note;
    });
}

}  // namespace tessary::dump
