#pragma once

#include "check/finding.h"
#include "fields/map_fields.h"

namespace tessary::check {

// Whether a finding of a file cut short only follows from the cut: it names, or its walls run
// into, records the header states but the file ends before. The cut is reported once, by the
// header's count of the kind it falls in, not once for every reference to what it lost.
[[nodiscard]] bool FollowsFromTheCut(const fields::MapFields& map, const Finding& finding);

}  // namespace tessary::check
