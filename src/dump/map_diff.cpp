/*
 * Compares two maps' stores kind by kind, record k against record k, and prints the result.
 * DiffStores looks at bytes and DiffStoresByField at named fields; both pass their own comparison
 * to the template CompareKind. The two WriteMapDiff overloads likewise share WriteComparison,
 * where the overloads of Describe choose the wording for a difference. No state is kept between
 * calls, so a diff can be computed once and written later.
 */
#include "dump/map_diff.h"

#include <algorithm>
#include <bitset>
#include <string_view>

#include "mapfile/header_values.h"
#include "store/record_view.h"

namespace tessary::dump {

namespace {

// The scan runs upwards, so the offsets come out ascending and without duplicates, which
// FormatOffsets relies on to find runs.
template <std::size_t N>
std::vector<std::int32_t> SetOffsets(const std::bitset<N>& bits) {
    std::vector<std::int32_t> offsets;
    for (std::size_t k = 0; k < N; ++k) {
        if (bits[k]) {
            offsets.push_back(static_cast<std::int32_t>(k));
        }
    }
    return offsets;
}

// Record k of a against record k of b for every k both hold, with compare(slotA, slotB)
// giving what differs.
template <class Change, class Compare>
KindComparison<Change> CompareKind(ObjectKind kind, const KindTable& a, const KindTable& b,
                                   Compare compare) {
    KindComparison<Change> diff;
    diff.Kind = kind;
    diff.CountA = StoredRecordCount(a);
    diff.CountB = StoredRecordCount(b);
    // Compared() is the smaller count, so index stays within the stored records of both tables.
    // With 10 records in a and 12 in b, records 0-9 are compared, and 10-11 show up through the
    // counts alone.
    for (std::int32_t index = 0; index < diff.Compared(); ++index) {
        const auto slot = static_cast<std::size_t>(index);
        Change difference = compare(a.Slots[slot], b.Slots[slot]);
        // A record without a difference leaves no entry, so the size of Differing is the number
        // the summary line prints.
        if (difference.Any()) {
            diff.Differing.push_back({index, std::move(difference)});
        }
    }
    return diff;
}

// The separator stays empty until a part has been written, so "; " stands between parts and never
// in front. Base bits 4 and 5 with extra bit 0 give "base 4-5; extra 0".
std::string Describe(const RecordDifference& difference) {
    std::string text;
    std::string separator;
    if (difference.Base.any()) {
        text += "base " + FormatOffsets(SetOffsets(difference.Base));
        separator = "; ";
    }
    if (difference.Extra.any()) {
        text += separator + "extra " + FormatOffsets(SetOffsets(difference.Extra));
        separator = "; ";
    }
    if (difference.ExtraPresenceDiffers()) {
        text += separator + "extra record only in " + (difference.FirstHasExtra ? "A" : "B");
    }
    return text;
}

// Gives field differences the same function name as byte differences, so that WriteComparison
// compiles for both Change types.
std::string Describe(const fields::RecordChanges& changes) {
    return FormatChanges(changes);
}

// The records from..count-1 that only one map holds, as one line.
std::string OnlyInLine(ObjectKind kind, std::int32_t from, std::int32_t count,
                       std::string_view map) {
    // The last index is count - 1: from 10 with count 11 gives "wall 10", and with count 13 "wall
    // 10-12". The caller must make sure that count is greater than from.
    std::string line = std::string(KindName(kind)) + " " + std::to_string(from);
    if (count - from > 1) {
        line += "-" + std::to_string(count - 1);
    }
    return line + ": only in " + std::string(map);
}

template <class Change>
void WriteComparison(std::ostream& out, const MapComparison<Change>& diff, const MapHeader& headerA,
                     const MapHeader& headerB) {
    WriteHeaderChanges(out, headerA, headerB);
    for (const KindComparison<Change>& kind : diff.Kinds) {
        out << KindName(kind.Kind) << ": " << kind.Differing.size() << " of " << kind.Compared()
            << " records differ, " << kind.OnlyInA() << " only in A, " << kind.OnlyInB()
            << " only in B\n";
        for (const DifferingRecord<Change>& record : kind.Differing) {
            out << KindName(kind.Kind) << ' ' << record.Index << ": " << Describe(record.Difference)
                << '\n';
        }
        // The surplus starts at Compared(), the first index the shorter map lacks. As that is the
        // smaller of the two counts, at most one of these two lines is written for a kind.
        if (kind.OnlyInA() > 0) {
            out << OnlyInLine(kind.Kind, kind.Compared(), kind.CountA, "A") << '\n';
        }
        if (kind.OnlyInB() > 0) {
            out << OnlyInLine(kind.Kind, kind.Compared(), kind.CountB, "B") << '\n';
        }
    }
}

// Calls valueText twice per change, with true for A's value and false for B's, so a caller can
// word the two sides differently. An empty list appends nothing.
void AppendChanges(std::string& text, const std::vector<fields::FieldChange>& changes,
                   const ValueText& valueText) {
    std::string_view separator;
    for (const fields::FieldChange& change : changes) {
        text += separator;
        text += change.field->name;
        text += ' ';
        text += valueText(change, true);
        text += " -> ";
        text += valueText(change, false);
        separator = ", ";
    }
}

}  // namespace

void WriteHeaderChanges(std::ostream& out, const MapHeader& headerA, const MapHeader& headerB) {
    const auto valuesA = NamedHeaderValues(headerA);
    const auto valuesB = NamedHeaderValues(headerB);
    // Entry i of one list is held against entry i of the other, so NamedHeaderValues must give the
    // same names in the same order for both headers.
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i].Value != valuesB[i].Value) {
            out << valuesA[i].Name << ": " << valuesA[i].Value << " -> " << valuesB[i].Value
                << '\n';
        }
    }
}

MapDiff DiffStores(const PanelStore& a, const PanelStore& b) {
    MapDiff diff;
    for (const ObjectKind kind : kAllKinds) {
        const KindTable& tableA = a.Table(kind);
        diff.Kinds.at(KindIndex(kind)) = CompareKind<RecordDifference>(
            kind, tableA, b.Table(kind), [&](const RecordSlot& first, const RecordSlot& second) {
                // The area sizes come from a's table and serve both records, so the two stores
                // must agree on them.
                return CompareRecords(first, second, tableA.BaseSize, tableA.ExtraSize);
            });
    }
    return diff;
}

// Takes no area sizes, unlike DiffStores: the kind alone tells CompareFields which fields to look
// at.
NamedMapDiff DiffStoresByField(const PanelStore& a, const PanelStore& b) {
    NamedMapDiff diff;
    for (const ObjectKind kind : kAllKinds) {
        diff.Kinds.at(KindIndex(kind)) = CompareKind<fields::RecordChanges>(
            kind, a.Table(kind), b.Table(kind),
            [kind](const RecordSlot& first, const RecordSlot& second) {
                return fields::CompareFields(kind, first, second);
            });
    }
    return diff;
}

std::string FormatOffsets(const std::vector<std::int32_t>& offsets) {
    std::string text;
    for (std::size_t start = 0; start < offsets.size();) {
        std::size_t end = start + 1;
        // A run goes on while an offset is one more than the one before it. For 4, 5, 12 end stops
        // at 2, which gives "4-5"; the next round starts at 12 and writes it alone.
        while (end < offsets.size() && offsets[end] == offsets[end - 1] + 1) {
            ++end;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(offsets[start]);
        if (end - start > 1) {
            text += '-' + std::to_string(offsets[end - 1]);
        }
        start = end;
    }
    return text;
}

// Supplies plain decimal numbers as the value text and leaves the layout to the overload that
// takes a ValueText.
std::string FormatChanges(const fields::RecordChanges& changes) {
    return FormatChanges(changes, [](const fields::FieldChange& change, bool first) {
        return std::to_string(first ? change.first : change.second);
    });
}

std::string FormatChanges(const fields::RecordChanges& changes, const ValueText& valueText) {
    std::string text;
    AppendChanges(text, changes.base, valueText);
    if (!changes.extra.empty()) {
        // An empty text means that no base field changed, so the extra part then opens the line
        // without "; ".
        text += text.empty() ? "extra " : "; extra ";
        AppendChanges(text, changes.extra, valueText);
    }
    // Tested apart from the extra field list, so the note also appears when that list is empty and
    // may then be the whole text.
    if (changes.ExtraPresenceDiffers()) {
        text += text.empty() ? "" : "; ";
        text += std::string("extra record only in ") + (changes.firstHasExtra ? "A" : "B");
    }
    return text;
}

void WriteMapDiff(std::ostream& out, const MapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB) {
    WriteComparison(out, diff, headerA, headerB);
}

void WriteMapDiff(std::ostream& out, const NamedMapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB) {
    WriteComparison(out, diff, headerA, headerB);
}

}  // namespace tessary::dump
