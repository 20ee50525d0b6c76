/*
 * Runs every check of the table over one decoded map and returns the findings in reading order.
 * The checks append to one shared list, which is then pruned, given sectors and sorted.
 */
#include "check/map_check.h"

#include <algorithm>

#include "check/check_table.h"
#include "check/cut_file.h"

namespace tessary::check {

using namespace tessary::fields;

namespace {

// The header's findings first, then by kind and index; a record's in the order of the checks.
bool ComesBefore(const Finding& a, const Finding& b) {
    const auto place = [](const Finding& finding) {
        // The -1 puts the header ahead of kind 0.
        return std::pair{
            finding.subject.IsHeader() ? -1 : static_cast<int>(KindIndex(finding.subject.kind)),
            finding.subject.index};
    };
    return place(a) < place(b);
}

}  // namespace

std::vector<Finding> CheckMap(const Map& decoded) {
    const MapFields map(decoded);
    std::vector<Finding> found;
    for (const CheckInfo& check : AllChecks()) {
        Findings findings(check, found);
        check.run(map, findings);
    }
    std::erase_if(found,
                  [&map](const Finding& finding) { return FollowsFromTheCut(map, finding); });
    for (Finding& finding : found) {
        finding.sector = map.SectorOf(finding.subject.kind, finding.subject.index);
    }
    // Findings of one record compare equal, so only a stable sort keeps them in the order the
    // checks ran.
    std::ranges::stable_sort(found, ComesBefore);
    return found;
}

}  // namespace tessary::check
