/*
 * Decides which findings a check report prints, writes them, and counts those held back for their
 * severity alone. A finding faces two tests, its severity against the least chosen and its subject
 * against the record filter. WriteFindings wants both passed, while Count takes those that pass
 * the filter but not the severity, so no finding is both printed and counted.
 */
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

bool ShowsFinding(const check::Finding& finding, const FindingChoice& choice) {
    // A smaller severity value is the graver one, hence <= for "at least as severe".
    return check::SeverityOf(finding) <= choice.Least && ShowsFinding(finding, choice.Records);
}

void WriteFindings(std::ostream& out, std::string_view prefix,
                   std::span<const check::Finding> findings, const FindingChoice& choice) {
    for (const check::Finding& finding : findings) {
        if (ShowsFinding(finding, choice)) {
            out << prefix << check::LocatedLine(finding) << '\n';
        }
    }
}

void LeftOut::Count(std::span<const check::Finding> findings, const FindingChoice& choice) {
    for (const check::Finding& finding : findings) {
        const check::Severity severity = check::SeverityOf(finding);
        if (severity <= choice.Least || !ShowsFinding(finding, choice.Records)) {
            continue;
        }
        // With Least at Warning, warnings have been skipped above and notes are counted here.
        ++(severity == check::Severity::Warning ? Warnings : Notes);
    }
}

namespace {

std::string Counted(std::size_t count, std::string_view name) {
    return std::to_string(count) + " " + std::string(name) + (count == 1 ? "" : "s");
}

}  // namespace

std::string LeftOutLine(const LeftOut& leftOut) {
    std::string counts;
    if (leftOut.Warnings > 0) {
        counts = Counted(leftOut.Warnings, "warning");
    }
    if (leftOut.Notes > 0) {
        counts += (counts.empty() ? "" : " and ") + Counted(leftOut.Notes, "note");
    }
    // Two warnings and one note give "2 warnings and 1 note left out; --severity note prints
    // them"; a single note ends in "it". Ask Any() first, since zero counts leave no number to
    // print.
    const bool one = leftOut.Warnings + leftOut.Notes == 1;
    return counts + " left out; --severity note prints " + (one ? "it" : "them");
}

bool AnyFault(std::span<const check::Finding> findings) {
    return std::ranges::any_of(findings, [](const check::Finding& finding) {
        return check::SeverityOf(finding) != check::Severity::Note;
    });
}

}  // namespace tessary::dump
