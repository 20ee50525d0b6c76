#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "diff/byte_differences.h"
#include "fields/field_differences.h"
#include "map/map.h"

// Two maps compared record k against record k, as the window compares the records its two
// panels show: the diff for maps whose records keep their places, and for scripts that want
// exactly the window's view.
namespace tessary::diff {

// A record that differs from the record at the same index in the other map, with what differs:
// its bytes (ByteDifferences) or its named fields (fields::FieldDifferences).
template <class Change>
struct DifferingRecord {
    std::int32_t Index = 0;
    Change Difference;
};

// One kind of two maps, record k of A against record k of B.
template <class Change>
struct IndexKindDiff {
    ObjectKind Kind = Sector;
    std::int32_t CountA = 0;  // records stored from A
    std::int32_t CountB = 0;
    std::vector<DifferingRecord<Change>> Differing;  // among the records both maps hold

    [[nodiscard]] std::int32_t Compared() const { return std::min(CountA, CountB); }
    [[nodiscard]] std::int32_t OnlyInA() const { return CountA - Compared(); }
    [[nodiscard]] std::int32_t OnlyInB() const { return CountB - Compared(); }
    [[nodiscard]] bool Any() const { return !Differing.empty() || CountA != CountB; }
};

template <class Change>
struct IndexMapDiff {
    std::array<IndexKindDiff<Change>, kKindCount> Kinds;

    [[nodiscard]] bool Any() const {
        return std::ranges::any_of(Kinds, [](const auto& kind) { return kind.Any(); });
    }
};

// Byte by byte, by the window's rule: what shows red there is listed here.
using ByteIndexDiff = IndexMapDiff<ByteDifferences>;
// Field by field over the catalogue's areas (a wall's extra record has 24 bytes there, one
// more than the window compares).
using FieldIndexDiff = IndexMapDiff<fields::FieldDifferences>;

// Compares the records two loads put into a and b byte by byte. Both stores carry the window's
// sizes, and the comparison is the window's.
[[nodiscard]] ByteIndexDiff DiffBytesByIndex(const Map& a, const Map& b);

// Compares the records of a and b index by index, field by field.
[[nodiscard]] FieldIndexDiff DiffFieldsByIndex(
    const Map& a, const Map& b,
    fields::ComparedFields compared = fields::ComparedFields::KeptOnLoad);

}  // namespace tessary::diff
