#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "diff/record_filter.h"

namespace tessary::dump {

// The findings a --check report shows: those of the records chosen (--kind, --records) of at
// least the severity chosen (--severity).
struct FindingChoice {
    RecordFilter Records;
    check::Severity Least = check::Severity::Warning;
};

// Whether records shows finding: a record's when it shows the record, the header's and the
// file's when it shows every record.
[[nodiscard]] bool ShowsFinding(const check::Finding& finding, const RecordFilter& records);

// Whether choice shows finding: records shows it and it is at least as severe as choice's least.
[[nodiscard]] bool ShowsFinding(const check::Finding& finding, const FindingChoice& choice);

// Writes one line per finding that choice shows (the header's and the file's only when it
// shows every record), each after prefix.
void WriteFindings(std::ostream& out, std::string_view prefix,
                   std::span<const check::Finding> findings, const FindingChoice& choice);

// The findings of the records chosen that fall below the least severity chosen, over every file
// of a report, so that a report of errors and warnings still says how many notes it holds.
struct LeftOut {
    std::size_t Warnings = 0;
    std::size_t Notes = 0;

    void Count(std::span<const check::Finding> findings, const FindingChoice& choice);
    [[nodiscard]] bool Any() const { return Warnings + Notes > 0; }
};

// The line that ends a report that left findings out: "12 notes left out; --severity note
// prints them".
[[nodiscard]] std::string LeftOutLine(const LeftOut& leftOut);

// Whether a finding is an error or a warning, which fail a check; notes do not.
[[nodiscard]] bool AnyFault(std::span<const check::Finding> findings);

}  // namespace tessary::dump
