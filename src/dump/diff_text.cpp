#include "dump/diff_text.h"

#include <bitset>
#include <functional>
#include <span>
#include <string_view>

#include "mapfile/header_values.h"

namespace tessary::dump {

namespace {

using match::IndexPair;
using match::NamedRecord;

// Calls write(first, count) for each run of items in which every item follows the one before.
template <class Item, class Follows, class Write>
void ForEachRun(std::span<const Item> items, Follows follows, Write write) {
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        while (end < items.size() && follows(items[end - 1], items[end])) {
            ++end;
        }
        write(items[start], static_cast<std::int32_t>(end - start));
        start = end;
    }
}

bool Consecutive(std::int32_t before, std::int32_t after) {
    return after == before + 1;
}

// "12", or "12-15" for four records from 12.
std::string Range(std::int32_t first, std::int32_t count) {
    return count > 1 ? std::to_string(first) + "-" + std::to_string(first + count - 1)
                     : std::to_string(first);
}

std::string KindWord(ObjectKind kind, std::int32_t records) {
    return std::string(KindName(kind)) + (records > 1 ? "s" : "");
}

void WriteHeaderChanges(std::ostream& out, const MapHeader& headerA, const MapHeader& headerB) {
    const auto valuesA = NamedHeaderValues(headerA);
    const auto valuesB = NamedHeaderValues(headerB);
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i].Value != valuesB[i].Value) {
            out << valuesA[i].Name << ": " << valuesA[i].Value << " -> " << valuesB[i].Value
                << '\n';
        }
    }
}

// How a changed field's value is written: valueText(change, first), first telling A's value
// from B's. A diff that reads references through a matching says what they name.
using ValueText = std::function<std::string(const fields::FieldChange& change, bool first)>;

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

std::string ChangesWith(const fields::RecordChanges& changes, const ValueText& valueText) {
    std::string text;
    AppendChanges(text, changes.base, valueText);
    if (!changes.extra.empty()) {
        text += text.empty() ? "extra " : "; extra ";
        AppendChanges(text, changes.extra, valueText);
    }
    if (changes.ExtraPresenceDiffers()) {
        text += text.empty() ? "" : "; ";
        text += std::string("extra record only in ") + (changes.firstHasExtra ? "A" : "B");
    }
    return text;
}

// --- Record k against record k ---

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

std::string Describe(const fields::RecordChanges& changes) {
    return FormatChanges(changes);
}

template <class Change>
void WriteIndexDiff(std::ostream& out, const match::IndexMapDiff<Change>& diff,
                    const MapHeader& headerA, const MapHeader& headerB) {
    WriteHeaderChanges(out, headerA, headerB);
    for (const match::IndexKindDiff<Change>& kind : diff.Kinds) {
        const std::string name(KindName(kind.Kind));
        out << name << ": " << kind.Differing.size() << " of " << kind.Compared()
            << " records differ, " << kind.OnlyInA() << " only in A, " << kind.OnlyInB()
            << " only in B\n";
        for (const match::DifferingRecord<Change>& record : kind.Differing) {
            out << name << ' ' << record.Index << ": " << Describe(record.Difference) << '\n';
        }
        if (kind.OnlyInA() > 0) {
            out << name << ' ' << Range(kind.Compared(), kind.OnlyInA()) << ": only in A\n";
        }
        if (kind.OnlyInB() > 0) {
            out << name << ' ' << Range(kind.Compared(), kind.OnlyInB()) << ": only in B\n";
        }
    }
}

// --- Records matched by content ---

// One side of a changed reference: its map, the record that holds it there, and what its value
// names.
struct ReferenceSide {
    std::string_view Map;
    std::string_view OtherMap;
    std::int32_t Holder = 0;
    const NamedRecord* Named = nullptr;
    std::int32_t Counterpart = -1;
    std::string_view Without;  // what a named record without counterpart is: "deleted", ...
};

// What a reference names beyond its number, seen from the other map: the counterpart of the
// record it names where the number would mislead. When both numbers are equal, each side says
// what it names even where its number is right, so that no change reads "31 -> 31".
std::string Annotation(const ReferenceSide& side, const ReferenceSide& other,
                       const fields::FieldInfo& field, std::int64_t value, bool numbersEqual) {
    switch (side.Named->Names) {
        case NamedRecord::What::Record:
            if (side.Counterpart < 0) {
                return " (" + std::string(side.Without) + ")";
            }
            if (side.Counterpart != value || numbersEqual) {
                return " (" + std::string(side.OtherMap) + " " + std::to_string(side.Counterpart) +
                       ")";
            }
            return {};
        case NamedRecord::What::Self:
            return numbersEqual ? " (itself)" : "";
        case NamedRecord::What::Value: {
            if (!numbersEqual) {
                return {};
            }
            const ObjectKind kind = match::TargetKind(field.target);
            std::string text = " (no " + std::string(kind == NoKind ? "record" : KindName(kind));
            if (other.Named->Names == NamedRecord::What::Self) {
                text += ": this is " + std::string(side.Map) + " " + std::to_string(side.Holder);
            }
            return text + ")";
        }
        case NamedRecord::What::Absent:
            break;
    }
    return {};
}

std::string ChangesText(const match::ChangedRecord& record) {
    const match::RecordComparison& comparison = record.Comparison;
    return ChangesWith(comparison.Changes, [&](const fields::FieldChange& change, bool first) {
        const std::int64_t value = first ? change.first : change.second;
        std::string text = std::to_string(value);
        if (const match::ReferenceChange* reference = comparison.ReferenceOf(change.field)) {
            const ReferenceSide inA{
                "A", "B", record.A, &reference->NamedInA, reference->CounterpartOfA, "deleted"};
            const ReferenceSide inB{
                "B", "A", record.B, &reference->NamedInB, reference->CounterpartOfB, "inserted"};
            const bool numbersEqual = change.first == change.second;
            text += first ? Annotation(inA, inB, *change.field, value, numbersEqual)
                          : Annotation(inB, inA, *change.field, value, numbersEqual);
        }
        return text;
    });
}

std::string RecordName(ObjectKind kind, std::int32_t a, std::int32_t b) {
    const std::string name(KindName(kind));
    if (a == b) {
        return name + " " + std::to_string(a);
    }
    return name + " A " + std::to_string(a) + " = B " + std::to_string(b);
}

// Runs of consecutive indexes, "walls A 5-9: deleted".
void WriteUnmatched(std::ostream& out, ObjectKind kind, std::span<const std::int32_t> indexes,
                    std::string_view map, std::string_view what) {
    ForEachRun(indexes, Consecutive, [&](std::int32_t first, std::int32_t count) {
        out << KindWord(kind, count) << ' ' << map << ' ' << Range(first, count) << ": " << what
            << '\n';
    });
}

// Runs of records that moved alike, "walls A 121-4000 = B 122-4001, moved by +1".
void WriteMoves(std::ostream& out, ObjectKind kind, std::span<const IndexPair> moved) {
    const auto alike = [](const IndexPair& before, const IndexPair& after) {
        return Consecutive(before.A, after.A) && Consecutive(before.B, after.B);
    };
    ForEachRun(moved, alike, [&](const IndexPair& first, std::int32_t count) {
        const std::int32_t shift = first.B - first.A;
        out << KindWord(kind, count) << " A " << Range(first.A, count) << " = B "
            << Range(first.B, count) << ", moved by " << (shift > 0 ? "+" : "") << shift << '\n';
    });
}

void WriteMatchedKind(std::ostream& out, const match::MatchedKindDiff& kind, bool listMoves) {
    out << KindName(kind.Kind) << ": " << kind.Changed.size() << " changed, " << kind.Deleted.size()
        << " deleted, " << kind.Inserted.size() << " inserted, " << kind.Moved.size() << " moved, "
        << kind.UnchangedInPlace << " unchanged\n";
    for (const match::ChangedRecord& record : kind.Changed) {
        out << RecordName(kind.Kind, record.A, record.B) << ": " << ChangesText(record) << '\n';
    }
    WriteUnmatched(out, kind.Kind, kind.Deleted, "A", "deleted");
    WriteUnmatched(out, kind.Kind, kind.Inserted, "B", "inserted");
    if (listMoves) {
        WriteMoves(out, kind.Kind, kind.Moved);
    }
}

}  // namespace

void WriteDiff(std::ostream& out, const match::ByteIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB) {
    WriteIndexDiff(out, diff, headerA, headerB);
}

void WriteDiff(std::ostream& out, const match::FieldIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB) {
    WriteIndexDiff(out, diff, headerA, headerB);
}

void WriteDiff(std::ostream& out, const match::MatchedMapDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, bool listMoves) {
    WriteHeaderChanges(out, headerA, headerB);
    for (const match::MatchedKindDiff& kind : diff.Kinds) {
        WriteMatchedKind(out, kind, listMoves);
    }
}

std::string FormatOffsets(const std::vector<std::int32_t>& offsets) {
    std::string text;
    ForEachRun(std::span(offsets), Consecutive, [&](std::int32_t first, std::int32_t count) {
        text += text.empty() ? "" : " ";
        text += Range(first, count);
    });
    return text;
}

std::string FormatChanges(const fields::RecordChanges& changes) {
    return ChangesWith(changes, [](const fields::FieldChange& change, bool first) {
        return std::to_string(first ? change.first : change.second);
    });
}

}  // namespace tessary::dump
