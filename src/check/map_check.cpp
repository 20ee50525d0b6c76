#include "check/map_check.h"

#include <algorithm>
#include <optional>

#include "check/check_table.h"
#include "check/cut_file.h"
#include "fields/record_fields.h"

namespace tessary::check {

using namespace tessary::fields;

namespace {

// The header's findings first, then by kind and index; a record's in the order of the checks.
bool ComesBefore(const Finding& a, const Finding& b) {
    const auto place = [](const Finding& finding) {
        return std::pair{
            finding.subject.IsHeader() ? -1 : static_cast<int>(KindIndex(finding.subject.kind)),
            finding.subject.index};
    };
    return place(a) < place(b);
}

std::optional<std::int32_t> SectorOf(const MapFields& map, const Subject& subject) {
    if (subject.kind == Wall && map.Holds(Wall, subject.index)) {
        const std::int32_t sector = map.SectorOfWall(subject.index);
        return sector >= 0 ? std::optional(sector) : std::nullopt;
    }
    if (subject.kind == Sprite && map.Holds(Sprite, subject.index)) {
        const std::int64_t sector = map.Value(Sprites().sectnum, subject.index);
        return map.Holds(Sector, sector) ? std::optional(static_cast<std::int32_t>(sector))
                                         : std::nullopt;
    }
    return std::nullopt;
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
        finding.sector = SectorOf(map, finding.subject);
    }
    std::ranges::stable_sort(found, ComesBefore);
    return found;
}

}  // namespace tessary::check
