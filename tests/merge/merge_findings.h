#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/map_check.h"
#include "map/map.h"

// What a merge must not bring: findings of --check that none of its inputs has.
namespace testmap {

// The findings of --check as lines, without the record's index, which a merge may change: those
// of severity least and worse.
inline std::set<std::string> CheckLines(const tessary::Map& map, tessary::check::Severity least) {
    std::set<std::string> lines;
    for (const tessary::check::Finding& finding : tessary::check::CheckMap(map)) {
        if (tessary::check::SeverityOf(finding) > least) {
            continue;
        }
        lines.insert(std::string(tessary::check::CheckName(finding)) + " " +
                     tessary::check::FieldLabel(finding.subject) + " " + finding.problem);
    }
    return lines;
}

// What --check finds in result that it finds in none of the inputs, of severity least and worse.
inline std::vector<std::string> NewFindings(
    const tessary::Map& result, std::initializer_list<const tessary::Map*> inputs,
    tessary::check::Severity least = tessary::check::Severity::Note) {
    std::set<std::string> known;
    for (const tessary::Map* input : inputs) {
        const std::set<std::string> lines = CheckLines(*input, least);
        known.insert(lines.begin(), lines.end());
    }
    std::vector<std::string> found;
    for (const std::string& line : CheckLines(result, least)) {
        if (!known.contains(line)) {
            found.push_back(line);
        }
    }
    return found;
}

}  // namespace testmap
