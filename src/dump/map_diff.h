#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mapfile/map_decoder.h"
#include "store/panel_store.h"
#include "store/record_compare.h"

namespace tessary::dump {

struct DifferingRecord {
    std::int32_t Index = 0;
    RecordDifference Difference;
};

// One kind of two maps, record k of A against record k of B.
struct KindDiff {
    ObjectKind Kind = Sector;
    std::int32_t CountA = 0;  // records stored from A
    std::int32_t CountB = 0;
    std::vector<DifferingRecord> Differing;  // among the records both maps hold, by index

    [[nodiscard]] std::int32_t Compared() const { return std::min(CountA, CountB); }
    [[nodiscard]] std::int32_t OnlyInA() const { return CountA - Compared(); }
    [[nodiscard]] std::int32_t OnlyInB() const { return CountB - Compared(); }
    [[nodiscard]] bool Any() const { return !Differing.empty() || CountA != CountB; }
};

struct MapDiff {
    std::array<KindDiff, kKindCount> Kinds;

    [[nodiscard]] bool AnyRecordDiffers() const;
};

// Compares the records two loads put into a and b. Both stores carry the window's sizes, and
// the comparison is the window's: what shows red there is listed here.
[[nodiscard]] MapDiff DiffStores(const PanelStore& a, const PanelStore& b);

// Offsets as ascending runs, "4-5 12 30-33"; empty for none.
[[nodiscard]] std::string FormatOffsets(const std::vector<std::int32_t>& offsets);

// Writes the header values that differ ("MapRevisions: 7 -> 8"), then per kind a summary line
// ("wall: 2 of 10 records differ, 0 only in A, 1 only in B") followed by a line per differing
// record ("wall 4: base 0-1 30-31; extra record only in B") and the ranges of records present
// in one map only ("wall 10: only in B").
void WriteMapDiff(std::ostream& out, const MapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB);

}  // namespace tessary::dump
