#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "fields/map_fields.h"

// The map checks: one table, one entry per fault, so that adding a check is adding an entry.
namespace tessary::check {

// What one check finds, each finding stamped with the check.
class Findings {
  public:
    Findings(const CheckInfo& check, std::vector<Finding>& found) : check_(check), found_(found) {}

    void Add(Subject subject, std::string problem, std::optional<Subject> other = std::nullopt);

  private:
    const CheckInfo& check_;
    std::vector<Finding>& found_;
};

using CheckFunction = void (*)(const fields::MapFields& map, Findings& findings);

struct CheckInfo {
    std::string_view name;  // lower-case words joined by '-', as --check lists them
    Severity severity;
    std::string_view reads;    // the records it reads, as the check list names them
    std::string_view summary;  // what it finds, in one line
    CheckFunction run;
};

// Every check, in the order a record's findings are listed.
[[nodiscard]] std::span<const CheckInfo> AllChecks();

// A record's field with its value in the map, as a finding names it.
[[nodiscard]] Subject FieldSubject(const fields::MapFields& map, const fields::Field& field,
                                   std::int32_t index);
// A record as a whole.
[[nodiscard]] Subject RecordSubject(ObjectKind kind, std::int32_t index);
// A value of the header or of the file, by the name the header list gives it.
[[nodiscard]] Subject HeaderSubject(std::string_view name,
                                    std::optional<std::int64_t> value = std::nullopt);

}  // namespace tessary::check
