/*
 * Turns the two index diffs and the matched diff into lines of text. Each WriteDiff writes the
 * differing header values first, then goes through the kinds the filter shows, giving a summary
 * line and, unless only summaries are wanted, the records below it. The index diffs share one
 * template that differs in how a record is described; the matched diff has its own writer, which
 * adds to changed references what they name. Neighbouring records are folded into runs by
 * ForEachRun, and coloured lines go through Line, which closes itself.
 */
#include "dump/diff_text.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "dump/byte_offsets.h"
#include "mapfile/header_values.h"

namespace tessary::dump {

namespace {

using match::IndexPair;
using match::NamedRecord;

// Calls write(first, count) for each run of items in which every item follows the one before.
template <class Item, class Follows, class Write>
void ForEachRun(std::span<const Item> items, Follows follows, Write write) {
    for (std::size_t start = 0; start < items.size();) {
        // A run holds at least its first item, so the loop moves on even when nothing follows.
        // Offsets 4 5 12 30 31 32 33 give write(4, 2), write(12, 1) and write(30, 4); an empty
        // span gives no call.
        std::size_t end = start + 1;
        while (end < items.size() && follows(items[end - 1], items[end])) {
            ++end;
        }
        write(items[start], static_cast<std::int32_t>(end - start));
        start = end;
    }
}

// Equal or descending neighbours do not follow each other, so they start a new run.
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

// Writes one line in the colour of what it reports.
class Line {
  public:
    // The colour starts on construction and the line ends on destruction. Used as a temporary, a
    // Line lives until the end of its statement, so the ending comes after the last << of the
    // chain; a named Line would hold the newline back until its scope closes.
    Line(std::ostream& out, const DiffLook& look, LineColour colour) : out_(out), look_(look) {
        out_ << look_.Start(colour);
    }
    ~Line() { out_ << look_.End() << '\n'; }
    // A copy would write the line's ending a second time.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    template <class Text>
    Line& operator<<(const Text& text) {
        out_ << text;
        return *this;
    }

  private:
    std::ostream& out_;
    const DiffLook& look_;
};

void WriteHeaderChanges(std::ostream& out, const MapHeader& headerA, const MapHeader& headerB,
                        const DiffLook& look) {
    if (look.SummaryOnly) {
        return;
    }
    const auto valuesA = NamedHeaderValues(headerA);
    const auto valuesB = NamedHeaderValues(headerB);
    // Values are paired by position, so both lists must hold the same values in the same order.
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i].Value != valuesB[i].Value) {
            Line(out, look, LineColour::Changed)
                << valuesA[i].Name << ": " << valuesA[i].Value << " -> " << valuesB[i].Value;
        }
    }
}

// The part of the run of count records from first that the filter shows, as (first, count);
// count 0 when none.
std::pair<std::int32_t, std::int32_t> ShownPart(const RecordFilter& filter, std::int32_t first,
                                                std::int32_t count) {
    // Computed in 64 bits so that first + count - 1 cannot overflow before it is clipped. Five
    // records from 10 under a filter of 12 to 13 give from 12 and to 13, thus (12, 2). A run of
    // count 0 ends before it starts, so it comes back as count 0 whatever the filter.
    const std::int64_t from = std::max<std::int64_t>(first, filter.First);
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{first} + count - 1, filter.Last);
    return to < from ? std::pair<std::int32_t, std::int32_t>{first, 0}
                     : std::pair{static_cast<std::int32_t>(from),
                                 static_cast<std::int32_t>(to - from + 1)};
}

// How a changed field's value is written: valueText(change, first), first telling A's value
// from B's. A diff that reads references through a matching says what they name.
using ValueText = std::function<std::string(const fields::FieldChange& change, bool first)>;

void AppendChanges(std::string& text, const std::vector<fields::FieldChange>& changes,
                   const ValueText& valueText) {
    // Empty until one change is written, so the list has no leading comma. It starts afresh in
    // each call, which lets the extra record's fields follow "extra " directly.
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
    // Each part puts "; " before itself only if text already holds something. With no base change
    // and txID going from 0 to 3 the result is "extra txID 0 -> 3", and a difference in presence
    // alone reads "extra record only in B".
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

std::string Describe(const RecordDifference& difference) {
    // separator stays empty until a part is written. Base offsets 0, 1, 30 and 31 with an extra
    // record only in B give "base 0-1 30-31; extra record only in B".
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

// Gives the field diff the same call as the byte diff, so that WriteIndexDiff can describe either
// one by overload.
std::string Describe(const fields::RecordChanges& changes) {
    return FormatChanges(changes);
}

template <class Change>
void WriteIndexDiff(std::ostream& out, const diff::IndexMapDiff<Change>& diff,
                    const MapHeader& headerA, const MapHeader& headerB, const DiffLook& look) {
    WriteHeaderChanges(out, headerA, headerB, look);
    const RecordFilter& filter = look.Records;
    for (const diff::IndexKindDiff<Change>& kind : diff.Kinds) {
        if (!filter.ShowsKind(kind.Kind)) {
            continue;
        }
        const std::string name(KindName(kind.Kind));
        // The summary counts the whole kind; the index range narrows the record lines below, not
        // these numbers.
        Line(out, look, LineColour::Summary)
            << name << ": " << kind.Differing.size() << " of " << kind.Compared()
            << " records differ, " << kind.OnlyInA() << " only in A, " << kind.OnlyInB()
            << " only in B";
        if (look.SummaryOnly) {
            continue;
        }
        for (const diff::DifferingRecord<Change>& record : kind.Differing) {
            if (filter.ShowsIndex(record.Index)) {
                Line(out, look, LineColour::Changed)
                    << name << ' ' << record.Index << ": " << Describe(record.Difference);
            }
        }
        // Compared() is also the first index that just the longer map holds. With 10 records in A
        // and 13 in B it is 10, OnlyInA() is 0 and OnlyInB() is 3, so this block writes nothing
        // and the next one names 10-12. At most one of the two can write a line.
        if (const auto [first, count] = ShownPart(filter, kind.Compared(), kind.OnlyInA());
            count > 0) {
            Line(out, look, LineColour::Deleted)
                << name << ' ' << Range(first, count) << ": only in A";
        }
        if (const auto [first, count] = ShownPart(filter, kind.Compared(), kind.OnlyInB());
            count > 0) {
            Line(out, look, LineColour::Inserted)
                << name << ' ' << Range(first, count) << ": only in B";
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
    // Points into the changed record's reference entry, so a side must not outlive that record.
    // Annotation reads it on both sides without a null check.
    const NamedRecord* Named = nullptr;
    // Index in the other map of the record named; negative when it has none or when no record is
    // named.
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
            // Without a counterpart there is no index to give for the other map, so the word
            // stands whether or not the numbers are equal.
            if (side.Counterpart < 0) {
                return std::string(side.Without);
            }
            // If A's 13 names a record whose counterpart is B 14, the note is "B 14". If A's 5
            // names a record that is also 5 in B and the field changes to 7, the number already
            // says it and no note is added.
            if (side.Counterpart != value || numbersEqual) {
                return std::string(side.OtherMap) + " " + std::to_string(side.Counterpart);
            }
            return {};
        case NamedRecord::What::Self:
            // Needed when the same number means different things: with A 6 matched to B 9, a
            // record that is B 6 and holds 6 in both maps reads "6 (B 9) -> 6 (itself)".
            return numbersEqual ? "itself" : "";
        case NamedRecord::What::Value: {
            if (!numbersEqual) {
                return {};
            }
            // The number names no record, so the note says which kind it fails to name, or
            // "record" when the field's target gives no kind.
            const ObjectKind kind = match::TargetKind(field.target);
            std::string text = "no " + std::string(kind == NoKind ? "record" : KindName(kind));
            // Explains why one number is the record itself on the other side but not here: the
            // holder has another index. If A 191 is B 117 and both hold 117, which names no wall
            // in A, A's side reads "117 (no wall: this is A 191)" and B's "117 (itself)".
            if (other.Named->Names == NamedRecord::What::Self) {
                text += ": this is " + std::string(side.Map) + " " + std::to_string(side.Holder);
            }
            return text;
        }
        case NamedRecord::What::Absent:
            break;
    }
    return {};
}

std::string ChangesText(const diff::ChangedRecord& record) {
    return ChangesWith(
        record.Comparison.Changes, [&](const fields::FieldChange& change, bool first) {
            const std::int64_t value = first ? change.first : change.second;
            std::string text = std::to_string(value);
            // The number is written in any case; the note follows in brackets only when there is
            // one, so a plain field reads the same as in the index diff.
            if (const std::string note = ReferenceNote(record, change, first); !note.empty()) {
                text += " (" + note + ")";
            }
            return text;
        });
}

std::string RecordName(ObjectKind kind, std::int32_t a, std::int32_t b) {
    const std::string name(KindName(kind));
    // A record that kept its index needs one number, "wall 12"; otherwise both are given, as in
    // "wall A 191 = B 117".
    if (a == b) {
        return name + " " + std::to_string(a);
    }
    return name + " A " + std::to_string(a) + " = B " + std::to_string(b);
}

// Runs of consecutive indexes that the filter shows, "walls A 5-9: deleted".
void WriteUnmatched(std::ostream& out, ObjectKind kind, std::span<const std::int32_t> indexes,
                    std::string_view map, LineColour colour, const DiffLook& look) {
    // Filtered before the runs are formed, so that a run stops at the edge of the range: deleted
    // walls 5 to 9 under a range from 7 print as 7-9.
    std::vector<std::int32_t> shown;
    std::ranges::copy_if(indexes, std::back_inserter(shown),
                         [&](std::int32_t index) { return look.Records.ShowsIndex(index); });
    // The colour also picks the word: anything other than Deleted reads "inserted".
    const std::string_view what = colour == LineColour::Deleted ? "deleted" : "inserted";
    ForEachRun(std::span<const std::int32_t>(shown), Consecutive,
               [&](std::int32_t first, std::int32_t count) {
                   Line(out, look, colour) << KindWord(kind, count) << ' ' << map << ' '
                                           << Range(first, count) << ": " << what;
               });
}

// Runs of records that moved alike, "walls A 121-4000 = B 122-4001, moved by +1".
void WriteMoves(std::ostream& out, ObjectKind kind, std::span<const IndexPair> moved,
                const DiffLook& look) {
    std::vector<IndexPair> shown;
    std::ranges::copy_if(moved, std::back_inserter(shown), [&](const IndexPair& pair) {
        return look.Records.ShowsPair(pair.A, pair.B);
    });
    // Both indexes must step by one, which keeps the shift constant through a run, so the first
    // pair's shift holds for the whole. Pairs 121 to 122, 122 to 123 and 123 to 130 make two runs,
    // moved by +1 and by +7.
    const auto alike = [](const IndexPair& before, const IndexPair& after) {
        return Consecutive(before.A, after.A) && Consecutive(before.B, after.B);
    };
    ForEachRun(std::span<const IndexPair>(shown), alike,
               [&](const IndexPair& first, std::int32_t count) {
                   // Not zero, since Moved() lists only pairs whose indexes differ; a negative
                   // shift brings its own sign.
                   const std::int32_t shift = first.B - first.A;
                   out << KindWord(kind, count) << " A " << Range(first.A, count) << " = B "
                       << Range(first.B, count) << ", moved by " << (shift > 0 ? "+" : "") << shift
                       << '\n';
               });
}

void WriteMatchedKind(std::ostream& out, const diff::MatchedKindDiff& kind, const DiffLook& look) {
    // Each of these calls walks the matching and builds a new list, so the results are kept for
    // both the summary and the lines below.
    const std::vector<std::int32_t> deleted = kind.Deleted();
    const std::vector<std::int32_t> inserted = kind.Inserted();
    const std::vector<IndexPair> moved = kind.Moved();
    // Each record of A falls under exactly one of changed, deleted, moved and unchanged, so these
    // four add up to A's count. A record that both moved and changed counts as changed. The filter
    // does not narrow these numbers.
    Line(out, look, LineColour::Summary)
        << KindName(kind.Kind) << ": " << kind.Changed.size() << " changed, " << deleted.size()
        << " deleted, " << inserted.size() << " inserted, " << moved.size() << " moved, "
        << kind.UnchangedInPlace() << " unchanged";
    if (look.SummaryOnly) {
        return;
    }
    for (const diff::ChangedRecord& record : kind.Changed) {
        if (look.Records.ShowsPair(record.A, record.B)) {
            Line(out, look, LineColour::Changed)
                << RecordName(kind.Kind, record.A, record.B) << ": " << ChangesText(record);
        }
    }
    WriteUnmatched(out, kind.Kind, deleted, "A", LineColour::Deleted, look);
    WriteUnmatched(out, kind.Kind, inserted, "B", LineColour::Inserted, look);
    // Moves are always counted in the summary but listed only on request.
    if (look.ListMoves) {
        WriteMoves(out, kind.Kind, moved, look);
    }
}

}  // namespace

void WriteDiff(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    WriteIndexDiff(out, diff, headerA, headerB, look);
}

void WriteDiff(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    WriteIndexDiff(out, diff, headerA, headerB, look);
}

void WriteDiff(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    WriteHeaderChanges(out, headerA, headerB, look);
    for (const diff::MatchedKindDiff& kind : diff.Kinds) {
        if (look.Records.ShowsKind(kind.Kind)) {
            WriteMatchedKind(out, kind, look);
        }
    }
}

std::string FormatOffsets(const std::vector<std::int32_t>& offsets) {
    std::string text;
    // Runs form only between neighbours, so the offsets must be ascending to give the shortest
    // text.
    ForEachRun(std::span(offsets), Consecutive, [&](std::int32_t first, std::int32_t count) {
        text += text.empty() ? "" : " ";
        text += Range(first, count);
    });
    return text;
}

std::string ReferenceNote(const diff::ChangedRecord& record, const fields::FieldChange& change,
                          bool first) {
    const match::RecordComparison& comparison = record.Comparison;
    const match::ReferenceChange* reference = comparison.ReferenceOf(change.field);
    // The comparison holds no entry for this field, so its number needs no note.
    if (reference == nullptr) {
        return {};
    }
    // Both sides are built whichever is asked for, because a number that names no record is
    // explained by what the other side names. A record named in A without counterpart was deleted,
    // one named in B was inserted, hence the last member of each.
    const ReferenceSide inA{
        "A", "B", record.A, &reference->NamedInA, reference->CounterpartOfA, "deleted"};
    const ReferenceSide inB{
        "B", "A", record.B, &reference->NamedInB, reference->CounterpartOfB, "inserted"};
    const bool numbersEqual = change.first == change.second;
    // The side asked for goes first, together with its own value; swapping only one of them would
    // compare a counterpart with the wrong map's number.
    return first ? Annotation(inA, inB, *change.field, change.first, numbersEqual)
                 : Annotation(inB, inA, *change.field, change.second, numbersEqual);
}

std::string FormatChanges(const fields::RecordChanges& changes) {
    // Writes bare numbers, as there is no matching here to tell what a reference names.
    return ChangesWith(changes, [](const fields::FieldChange& change, bool first) {
        return std::to_string(first ? change.first : change.second);
    });
}

}  // namespace tessary::dump
