/*
 * Pairs the header's revision, counts and extra lengths with their names, looked up by row number
 * in kHeaderRowNames.
 */
#include "mapfile/header_values.h"

namespace tessary {

namespace {

// The row picks only the name, so the caller must pass the matching value; at() throws for rows
// outside 0 to 11.
HeaderValue Row(int row, std::int64_t value) {
    return {kHeaderRowNames.at(static_cast<std::size_t>(row)), value};
}

}  // namespace

std::array<HeaderValue, 7> NamedHeaderValues(const MapHeader& header) {
    return {{
        Row(kMapRevisionsRow, header.MapRevisions),
        Row(CountRow(Sector), header.Count(Sector)),
        Row(CountRow(Wall), header.Count(Wall)),
        Row(CountRow(Sprite), header.Count(Sprite)),
        Row(ExtraLengthRow(Sector), header.ExtraLength(Sector)),
        Row(ExtraLengthRow(Wall), header.ExtraLength(Wall)),
        Row(ExtraLengthRow(Sprite), header.ExtraLength(Sprite)),
    }};
}

}  // namespace tessary
