#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fields/field_changes.h"
#include "mapfile/map_decoder.h"
#include "store/panel_store.h"
#include "store/record_compare.h"

namespace tessary::dump {

// A record that differs, with what differs: its bytes (RecordDifference) or its named fields
// (fields::RecordChanges).
template <class Change>
struct DifferingRecord {
    std::int32_t Index = 0;
    Change Difference;
};

// One kind of two maps, record k of A against record k of B.
template <class Change>
struct KindComparison {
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
struct MapComparison {
    std::array<KindComparison<Change>, kKindCount> Kinds;

    [[nodiscard]] bool AnyRecordDiffers() const {
        for (const KindComparison<Change>& kind : Kinds) {
            if (kind.Any()) {
                return true;
            }
        }
        return false;
    }
};

// Byte by byte, by the window's rule: what shows red there is listed here.
using KindDiff = KindComparison<RecordDifference>;
using MapDiff = MapComparison<RecordDifference>;

// Field by field over the catalogue's areas (a wall's extra record has 24 bytes there, one
// more than the window compares).
using NamedMapDiff = MapComparison<fields::RecordChanges>;

// Compares the records two loads put into a and b. Both stores carry the window's sizes, and
// the comparison is the window's.
[[nodiscard]] MapDiff DiffStores(const PanelStore& a, const PanelStore& b);

// Compares the records of a and b index by index, field by field.
[[nodiscard]] NamedMapDiff DiffStoresByField(const PanelStore& a, const PanelStore& b);

// Offsets as ascending runs, "4-5 12 30-33"; empty for none.
[[nodiscard]] std::string FormatOffsets(const std::vector<std::int32_t>& offsets);

// The changed fields of a record with both values: base fields first, then the extra record's
// after "; extra", then whether only one of the two has an extra record:
//   "picnum 5 -> 7, shade 0 -> -8; extra txID 0 -> 3; extra record only in A"
[[nodiscard]] std::string FormatChanges(const fields::RecordChanges& changes);

// The same with each value written by valueText(change, first), first telling A's value from
// B's: "point2 13 (B 14) -> 13 (inserted)" for a diff that reads references through a
// matching.
using ValueText = std::function<std::string(const fields::FieldChange& change, bool first)>;
[[nodiscard]] std::string FormatChanges(const fields::RecordChanges& changes,
                                        const ValueText& valueText);

// Writes a line for each header value that differs: "MapRevisions: 7 -> 8".
void WriteHeaderChanges(std::ostream& out, const MapHeader& headerA, const MapHeader& headerB);

// Writes the header values that differ ("MapRevisions: 7 -> 8"), then per kind a summary line
// ("wall: 2 of 10 records differ, 0 only in A, 1 only in B") followed by a line per differing
// record and the ranges of records present in one map only ("wall 10: only in B"). A differing
// record's line names its differing byte offsets ("wall 4: base 0-1 30-31; extra record only
// in B") or its changed fields ("wall 4: x 0 -> 512, extra -1 -> 3; extra record only in B").
void WriteMapDiff(std::ostream& out, const MapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB);
void WriteMapDiff(std::ostream& out, const NamedMapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB);

}  // namespace tessary::dump
