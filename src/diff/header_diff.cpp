/*
 * Pairs two maps' header values by position and keeps the pairs whose values differ, in list
 * order.
 */
#include "diff/header_diff.h"

namespace tessary::diff {

std::vector<HeaderDifference> DiffHeaders(const MapHeader& a, const MapHeader& b) {
    std::vector<fields::HeaderFieldValue> valuesA = fields::HeaderFieldValues(a);
    std::vector<fields::HeaderFieldValue> valuesB = fields::HeaderFieldValues(b);
    std::vector<HeaderDifference> differences;
    // Only valuesA bounds the index, so both lists must have the same length and the same order.
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i] != valuesB[i]) {
            differences.push_back({std::move(valuesA[i]), std::move(valuesB[i])});
        }
    }
    return differences;
}

}  // namespace tessary::diff
