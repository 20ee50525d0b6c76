/*
 * Writes a diff as text, one line for each item. Each WriteDiff hands a TextLines to VisitChanges,
 * which calls it back in report order; the type of the kind's diff selects the overload and so the
 * wording for records compared by index or matched by content. Field changes go through
 * ChangesWith, which fixes the layout and leaves the wording of each value to a callback. Coloured
 * lines go through Line, which ends them when it is destroyed.
 */
#include "diff/diff_text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "diff/byte_offsets.h"
#include "diff/diff_changes.h"

namespace tessary::dump {

namespace {

using match::NamedRecord;

// "12", or "12-15" for four records from 12.
std::string Range(std::int32_t first, std::int32_t count) {
    // The last index is first + count - 1, so a count of 1 is written as a single number and not
    // as "12-12".
    return count > 1 ? std::to_string(first) + "-" + std::to_string(first + count - 1)
                     : std::to_string(first);
}

// The kind's name for a run of records: "walls" for several.
std::string CountedKindName(ObjectKind kind, std::int32_t records) {
    return std::string(KindName(kind)) + (records > 1 ? "s" : "");
}

// Writes one line in the colour of what it reports.
class Line {
  public:
    // Used as a temporary: the constructor writes the colour's start, and the destructor, at the
    // end of the full statement, its end and the newline. The line is thus closed on each way out,
    // also when building its text throws.
    Line(std::ostream& out, const DiffLook& look, LineColour colour) : out_(out), look_(look) {
        out_ << look_.Start(colour);
    }
    ~Line() { out_ << look_.End() << '\n'; }
    // A copy would write the line's end a second time.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    template <class Text>
    Line& operator<<(const Text& text) {
        out_ << text;
        return *this;
    }

  private:
    // Held by reference, so the stream and the look must outlive the line.
    std::ostream& out_;
    const DiffLook& look_;
};

// How a changed field's value is written: valueText(change, first), first telling A's value
// from B's. A diff that reads references through a matching says what they name.
using ValueText = std::function<std::string(const fields::FieldDifference& change, bool first)>;

void AppendChanges(std::string& text, const std::vector<fields::FieldDifference>& changes,
                   const ValueText& valueText) {
    // Empty before the first change and ", " from then on, so the text neither starts nor ends
    // with a comma.
    std::string_view separator;
    for (const fields::FieldDifference& change : changes) {
        text += separator;
        text += change.field->name;
        text += ' ';
        text += valueText(change, true);
        text += " -> ";
        text += valueText(change, false);
        separator = ", ";
    }
}

// Joins up to three parts with "; ": base changes, extra changes after the word "extra", and an
// extra record that only one side has. A field x in the base and y in the extra area give "x 1 ->
// 2; extra y 3 -> 4". Without changes the text is empty.
std::string ChangesWith(const fields::FieldDifferences& changes, const ValueText& valueText) {
    std::string text;
    AppendChanges(text, changes.base, valueText);
    if (!changes.extra.empty()) {
        text += text.empty() ? "extra " : "; extra ";
        AppendChanges(text, changes.extra, valueText);
    }
    if (changes.ExtraPresenceDiffers()) {
        text += text.empty() ? "" : "; ";
        // Exactly one side has an extra record here, so the first side's flag is enough to name
        // it.
        text += std::string("extra record only in ") + (changes.firstHasExtra ? "A" : "B");
        // What it holds, as --fields writes a record.
        std::string_view separator = ": ";
        // The colon introduces the first value and spaces part the rest: "extra record only in A:
        // x=1 y=2".
        for (const fields::FieldValue& held : changes.loneExtra) {
            text += separator;
            text += held.field->name;
            text += '=';
            text += std::to_string(held.value);
            separator = " ";
        }
    }
    return text;
}

// --- Record k against record k ---

std::string Describe(const ByteDifferences& difference) {
    // Lists byte offsets rather than values, as in "base 4-5 9; extra 0". The separator stays
    // empty until a part has been written, so whichever part comes first has no "; " before it.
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

// " (what it means)" after a changed field's value in record index of kind in side's map, with
// --names; empty otherwise or when it means no more than the number.
std::string NameAfter(const DiffLook& look, MapSide side, ObjectKind kind, std::int32_t index,
                      const fields::FieldDifference& change, bool first) {
    // Names holds map A's names at 0 and map B's at 1; the pointer is null without --names.
    const fields::ValueNames* names = look.Names.at(side == MapSide::A ? 0 : 1);
    if (names == nullptr) {
        return {};
    }
    const std::string name =
        names->Name(kind, index, *change.field, first ? change.first : change.second);
    return name.empty() ? name : " (" + name + ")";
}

// Takes the parameters of the field overload without using them, so that TextLines::Changed can
// make one call for either type of difference.
std::string Describe(const ByteDifferences& difference, const DiffLook& /*look*/,
                     ObjectKind /*kind*/, std::int32_t /*index*/) {
    return Describe(difference);
}

// One index serves both maps, as record k is compared with record k; only the side changes for the
// value's name.
std::string Describe(const fields::FieldDifferences& changes, const DiffLook& look, ObjectKind kind,
                     std::int32_t index) {
    return ChangesWith(changes, [&](const fields::FieldDifference& change, bool first) {
        return std::to_string(first ? change.first : change.second) +
               NameAfter(look, first ? MapSide::A : MapSide::B, kind, index, change, first);
    });
}

// --- Records matched by content ---

// One side of a changed reference: its map, the record that holds it there, and what its value
// names.
struct ReferenceSide {
    // The two map letters are written into the notes: Map for the holder's own index, OtherMap for
    // a counterpart's.
    std::string_view Map;
    std::string_view OtherMap;
    std::int32_t Holder = 0;
    // Points into the ReferenceDifference and does not own it; Annotation dereferences it, so it
    // must be set.
    const NamedRecord* Named = nullptr;
    // The named record's index in the other map; negative when it has none.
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
            // The named record has no partner in the other map, so the note says what became of it
            // and gives no number.
            if (side.Counterpart < 0) {
                return std::string(side.Without);
            }
            // If A's value 31 names a record that is 35 in B, the note is "B 35". A counterpart
            // with the same number as the value needs no note, unless both values are equal and
            // the line would otherwise show no difference.
            if (side.Counterpart != value || numbersEqual) {
                return std::string(side.OtherMap) + " " + std::to_string(side.Counterpart);
            }
            return {};
        case NamedRecord::What::Self:
            return numbersEqual ? "itself" : "";
        case NamedRecord::What::Value: {
            // A value that names no record speaks for itself as long as the numbers differ.
            if (!numbersEqual) {
                return {};
            }
            // NoKind has no name of its own to print, so the general word "record" stands in.
            const ObjectKind kind = match::TargetKind(field.target);
            std::string text = "no " + std::string(kind == NoKind ? "record" : KindName(kind));
            // The other side's equal number refers to its own holder. Giving this side's holder
            // shows why the same number does not do so here: for a wall reference held by record
            // 12 of A, the note reads "no wall: this is A 12".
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

// Writes each value as its number, then the reference note, then the value's name, where there are
// any: "31 (B 35) -> 40". Matched records can have different indexes, so each side's name is
// looked up with that side's own map and index.
std::string ChangesText(const diff::ChangedRecord& record, const DiffLook& look, ObjectKind kind) {
    return ChangesWith(
        record.Differences.Fields, [&](const fields::FieldDifference& change, bool first) {
            const std::int64_t value = first ? change.first : change.second;
            std::string text = std::to_string(value);
            if (const std::string note = ReferenceNote(record, change, first); !note.empty()) {
                text += " (" + note + ")";
            }
            return text + NameAfter(look, first ? MapSide::A : MapSide::B, kind,
                                    first ? record.A : record.B, change, first);
        });
}

// " (sector 40)" after a record that stands in sector 40, as --check writes it; empty for one
// that stands in none.
std::string SectorAfter(std::optional<std::int32_t> sector) {
    // Tests for presence and not for the number, so sector 0 is written like any other.
    return sector.has_value() ? " (sector " + std::to_string(*sector) + ")" : "";
}

// The text report's line for each item of a diff's walk.
class TextLines {
  public:
    // Keeps references only; the stream and the look must live as long as the visitor.
    TextLines(std::ostream& out, const DiffLook& look) : out_(out), look_(look) {}

    void Header(const HeaderChange& change) {
        Line(out_, look_, LineColour::Changed)
            << change.Name() << ": " << change.A.Text() << " -> " << change.B.Text();
    }

    // Record k against record k.
    template <class Change>
    void Summary(const diff::IndexKindDiff<Change>& kind) {
        // Counts come from the kind itself and not from the filtered runs, so they can exceed the
        // number of lines that follow.
        Line(out_, look_, LineColour::Summary)
            << KindName(kind.Kind) << ": " << kind.Differing.size() << " of " << kind.Compared()
            << " records differ, " << kind.OnlyInA() << " only in A, " << kind.OnlyInB()
            << " only in B";
    }
    template <class Change>
    void Changed(const diff::IndexKindDiff<Change>& kind,
                 const diff::DifferingRecord<Change>& record) {
        Line(out_, look_, LineColour::Changed)
            << RecordName(kind.Kind, record.Index, record.Index, look_) << ": "
            << Describe(record.Difference, look_, kind.Kind, record.Index);
    }
    template <class Change>
    void Deleted(const diff::IndexKindDiff<Change>& kind, IndexRun run) {
        Line(out_, look_, LineColour::Deleted)
            << KindName(kind.Kind) << ' ' << Range(run.First, run.Count) << ": only in A";
    }
    template <class Change>
    void Inserted(const diff::IndexKindDiff<Change>& kind, IndexRun run) {
        Line(out_, look_, LineColour::Inserted)
            << KindName(kind.Kind) << ' ' << Range(run.First, run.Count) << ": only in B";
    }

    // Records matched by content.
    void Summary(const diff::MatchedKindDiff& kind) {
        Line(out_, look_, LineColour::Summary)
            << KindName(kind.Kind) << ": " << kind.Changed.size() << " changed, "
            << kind.Deleted().size() << " deleted, " << kind.Inserted().size() << " inserted, "
            << kind.Moved().size() << " moved, " << kind.UnchangedInPlace() << " unchanged";
    }
    void Changed(const diff::MatchedKindDiff& kind, const diff::ChangedRecord& record) {
        Line(out_, look_, LineColour::Changed) << RecordName(kind.Kind, record.A, record.B, look_)
                                               << ": " << ChangesText(record, look_, kind.Kind);
    }
    void Deleted(const diff::MatchedKindDiff& kind, IndexRun run) {
        // The letter A or B follows the kind's name because indexes of matched records belong to
        // one map: the same number in the other map may be an unrelated record.
        Line(out_, look_, LineColour::Deleted) << CountedKindName(kind.Kind, run.Count) << " A "
                                               << Range(run.First, run.Count) << ": deleted";
    }
    void Inserted(const diff::MatchedKindDiff& kind, IndexRun run) {
        Line(out_, look_, LineColour::Inserted) << CountedKindName(kind.Kind, run.Count) << " B "
                                                << Range(run.First, run.Count) << ": inserted";
    }
    // Uncoloured: a record that only moved is unchanged, as git's context lines are.
    void Moved(const diff::MatchedKindDiff& kind, const MovedRun& run) {
        // One shift holds for the whole run, as ShownMoves groups only pairs that step together.
        // Three walls from A 3 to B 7 give "walls A 3-5 = B 7-9, moved by +4"; a negative shift
        // brings its own sign.
        const std::int32_t shift = run.First.B - run.First.A;
        out_ << CountedKindName(kind.Kind, run.Count) << " A " << Range(run.First.A, run.Count)
             << " = B " << Range(run.First.B, run.Count) << ", moved by " << (shift > 0 ? "+" : "")
             << shift << '\n';
    }

  private:
    std::ostream& out_;
    const DiffLook& look_;
};

}  // namespace

void WriteDiff(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    // A named local, since VisitChanges takes the visitor by non-const reference.
    TextLines lines(out, look);
    VisitChanges(diff, headerA, headerB, look, lines);
}

void WriteDiff(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    TextLines lines(out, look);
    VisitChanges(diff, headerA, headerB, look, lines);
}

void WriteDiff(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
               const MapHeader& headerB, const DiffLook& look) {
    TextLines lines(out, look);
    VisitChanges(diff, headerA, headerB, look, lines);
}

// Expects ascending offsets, as only neighbours in the list are joined: 4, 5, 6, 9 becomes "4-6
// 9". An empty list gives an empty text.
std::string FormatOffsets(const std::vector<std::int32_t>& offsets) {
    std::string text;
    for (const IndexRun& run : ConsecutiveRuns(offsets)) {
        text += text.empty() ? "" : " ";
        text += Range(run.First, run.Count);
    }
    return text;
}

// Describes both sides of the reference and annotates the one asked for, since the wording can
// depend on what the other side names. A field without a recorded reference difference gets an
// empty note.
std::string ReferenceNote(const diff::ChangedRecord& record, const fields::FieldDifference& change,
                          bool first) {
    const match::MatchedDifferences& differences = record.Differences;
    const match::ReferenceDifference* reference = differences.ReferenceOf(change.field);
    if (reference == nullptr) {
        return {};
    }
    // The sides are mirror images: a record of A without counterpart was deleted, one of B
    // inserted. Their pointers lead into record, which outlives them.
    const ReferenceSide inA{
        "A", "B", record.A, &reference->NamedInA, reference->CounterpartOfA, "deleted"};
    const ReferenceSide inB{
        "B", "A", record.B, &reference->NamedInB, reference->CounterpartOfB, "inserted"};
    // Equal numbers can still be a change, because the same index may name different records in
    // the two maps.
    const bool numbersEqual = change.first == change.second;
    return first ? Annotation(inA, inB, *change.field, change.first, numbersEqual)
                 : Annotation(inB, inA, *change.field, change.second, numbersEqual);
}

// Plain numbers only: there is no look or matching here to take names or reference notes from.
std::string FormatChanges(const fields::FieldDifferences& changes) {
    return ChangesWith(changes, [](const fields::FieldDifference& change, bool first) {
        return std::to_string(first ? change.first : change.second);
    });
}

std::string RecordName(ObjectKind kind, std::int32_t a, std::int32_t b, const DiffLook& look) {
    const std::string name(KindName(kind));
    const std::optional<std::int32_t> sectorA = look.SectorOf(MapSide::A, kind, a);
    const std::optional<std::int32_t> sectorB = look.SectorOf(MapSide::B, kind, b);
    // The short form needs the same index and the same sector. Two empty sectors compare equal, so
    // without Maps the index alone decides.
    if (a == b && sectorA == sectorB) {
        return name + " " + std::to_string(a) + SectorAfter(sectorA);
    }
    // Also reached with equal indexes when the sectors differ: "wall A 12 (sector 40) = B 12
    // (sector 41)".
    return name + " A " + std::to_string(a) + SectorAfter(sectorA) + " = B " + std::to_string(b) +
           SectorAfter(sectorB);
}

}  // namespace tessary::dump
