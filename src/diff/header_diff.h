#pragma once

#include <string_view>
#include <vector>

#include "fields/header_fields.h"
#include "map/map.h"

// The header values that differ between two maps: where the player starts, the sky, the song,
// the counts and lengths, the second block's bytes.
namespace tessary::diff {

struct HeaderDifference {
    fields::HeaderFieldValue A;
    fields::HeaderFieldValue B;

    [[nodiscard]] std::string_view Name() const { return A.Name; }
};

// Every header value of a that b holds otherwise, in fields::HeaderFieldValues' order.
[[nodiscard]] std::vector<HeaderDifference> DiffHeaders(const MapHeader& a, const MapHeader& b);

}  // namespace tessary::diff
