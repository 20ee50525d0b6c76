#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "check/finding.h"
#include "diff/record_filter.h"

namespace tessary::dump {

// Whether records shows finding: a record's when it shows the record, the header's and the
// file's when it shows every record.
[[nodiscard]] bool ShowsFinding(const check::Finding& finding, const RecordFilter& records);

// Writes one line per finding that records shows (the header's and the file's only when it
// shows every record), each after prefix.
void WriteFindings(std::ostream& out, std::string_view prefix,
                   std::span<const check::Finding> findings, const RecordFilter& records);

// Whether a finding is an error or a warning, which fail a check; notes do not.
[[nodiscard]] bool AnyFault(std::span<const check::Finding> findings);

}  // namespace tessary::dump
