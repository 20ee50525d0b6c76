/*
 * Prints a diff of two maps whose records were matched by content, so a record may have different
 * indexes in A and B. WriteMatchedDiff writes the header changes and passes each kind to
 * WriteKind, which prints a summary and then the changed, deleted, inserted and, on request, moved
 * records. ChangesText words a changed record's fields by giving FormatChanges its own way to
 * write a value. Deleted, inserted and moved records are folded into runs, which are found between
 * neighbours in the list.
 */
#include "dump/matched_diff_text.h"

#include <cstdint>
#include <span>
#include <vector>

#include "dump/map_diff.h"

namespace tessary::dump {

namespace {

using match::IndexPair;
using match::NamedRecord;

std::string KindWord(ObjectKind kind, std::int32_t records) {
    return std::string(KindName(kind)) + (records > 1 ? "s" : "");
}

// The end is inclusive: first 5 with count 5 gives "5-9", and count 1 gives just "5".
std::string Range(std::int32_t first, std::int32_t count) {
    return count > 1 ? std::to_string(first) + "-" + std::to_string(first + count - 1)
                     : std::to_string(first);
}

// What a reference names beyond its number, seen from the other map.
std::string OtherSide(const NamedRecord& named, std::int64_t value, std::int32_t counterpart,
                      std::string_view otherMap, std::string_view without) {
    // A value that does not name a record has no counterpart in the other map, so its number
    // stands alone.
    if (named.Names != NamedRecord::What::Record) {
        return {};
    }
    // A negative counterpart means that the named record has no match in the other map; without is
    // the caller's word for that.
    if (counterpart < 0) {
        return " (" + std::string(without) + ")";
    }
    // The other map's index is added just where it differs: a value of 13 with counterpart 14 in B
    // gives " (B 14)", with counterpart 13 nothing.
    if (counterpart != value) {
        return " (" + std::string(otherMap) + " " + std::to_string(counterpart) + ")";
    }
    return {};
}

std::string RecordName(ObjectKind kind, std::int32_t a, std::int32_t b) {
    const std::string name(KindName(kind));
    // One number is enough when the record kept its index; otherwise both are given with their
    // map's letter.
    if (a == b) {
        return name + " " + std::to_string(a);
    }
    return name + " A " + std::to_string(a) + " = B " + std::to_string(b);
}

std::string ChangedLine(ObjectKind kind, const match::ChangedRecord& record) {
    return RecordName(kind, record.A, record.B) + ": " + ChangesText(record.Comparison);
}

// Runs of consecutive indexes, "walls A 5-9: deleted".
void WriteUnmatched(std::ostream& out, ObjectKind kind, std::span<const std::int32_t> indexes,
                    std::string_view map, std::string_view what) {
    // Each round consumes one run and continues at its end. Indexes 5, 6, 7, 12 give one line for
    // 5-7 and one for 12; an empty list writes nothing.
    for (std::size_t start = 0; start < indexes.size();) {
        std::size_t end = start + 1;
        while (end < indexes.size() && indexes[end] == indexes[end - 1] + 1) {
            ++end;
        }
        const auto count = static_cast<std::int32_t>(end - start);
        out << KindWord(kind, count) << ' ' << map << ' ' << Range(indexes[start], count) << ": "
            << what << '\n';
        start = end;
    }
}

// Runs of records that moved alike, "walls A 121-4000 = B 122-4001, moved by +1".
void WriteMoves(std::ostream& out, ObjectKind kind, std::span<const IndexPair> moved) {
    for (std::size_t start = 0; start < moved.size();) {
        std::size_t end = start + 1;
        // Both indexes must advance by one, which keeps the shift equal along the run, so the
        // first pair's shift speaks for the whole line. Pairs 121/122, 122/123, 123/125 make a run
        // moved by +1 and a second one moved by +2.
        while (end < moved.size() && moved[end].A == moved[end - 1].A + 1 &&
               moved[end].B == moved[end - 1].B + 1) {
            ++end;
        }
        const auto count = static_cast<std::int32_t>(end - start);
        const std::int32_t shift = moved[start].B - moved[start].A;
        // A negative shift brings its own minus sign, so the sign is added for positive ones
        // alone.
        out << KindWord(kind, count) << " A " << Range(moved[start].A, count) << " = B "
            << Range(moved[start].B, count) << ", moved by " << (shift > 0 ? "+" : "") << shift
            << '\n';
        start = end;
    }
}

void WriteKind(std::ostream& out, const match::MatchedKindDiff& kind, bool listMoves) {
    out << KindName(kind.Kind) << ": " << kind.Changed.size() << " changed, " << kind.Deleted.size()
        << " deleted, " << kind.Inserted.size() << " inserted, " << kind.Moved.size() << " moved, "
        << kind.UnchangedInPlace << " unchanged\n";
    for (const match::ChangedRecord& record : kind.Changed) {
        out << ChangedLine(kind.Kind, record) << '\n';
    }
    WriteUnmatched(out, kind.Kind, kind.Deleted, "A", "deleted");
    WriteUnmatched(out, kind.Kind, kind.Inserted, "B", "inserted");
    // The summary line above has already counted the moved records, so leaving out the list does
    // not hide that there were moves.
    if (listMoves) {
        WriteMoves(out, kind.Kind, kind.Moved);
    }
}

}  // namespace

std::string ChangesText(const match::RecordComparison& comparison) {
    return FormatChanges(comparison.Changes, [&](const fields::FieldChange& change, bool first) {
        const std::int64_t value = first ? change.first : change.second;
        std::string text = std::to_string(value);
        // A null result means that no reference change is recorded for this field, and the value
        // stays a plain number.
        if (const match::ReferenceChange* reference = comparison.ReferenceOf(change.field)) {
            // Each side's value is explained from the opposite map: a record named in A without a
            // counterpart in B was deleted, one named in B without a counterpart in A was
            // inserted.
            text += first ? OtherSide(reference->NamedInA, value, reference->CounterpartOfA, "B",
                                      "deleted")
                          : OtherSide(reference->NamedInB, value, reference->CounterpartOfB, "A",
                                      "inserted");
        }
        return text;
    });
}

void WriteMatchedDiff(std::ostream& out, const match::MatchedMapDiff& diff,
                      const MapHeader& headerA, const MapHeader& headerB, bool listMoves) {
    WriteHeaderChanges(out, headerA, headerB);
    for (const match::MatchedKindDiff& kind : diff.Kinds) {
        WriteKind(out, kind, listMoves);
    }
}

}  // namespace tessary::dump
