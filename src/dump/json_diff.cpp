/*
 * Writes a diff by bytes, by fields or by matched content as JSON Lines through one visitor. Each
 * WriteDiffJson hands a JsonLines to VisitChanges, and overloads on the type of the kind's diff
 * choose the shape of the summary and of a changed record. A changed record is built in steps: the
 * shared members, the sectors, the differences and, for a matched pair, the reference notes.
 * Members keep the order they were added in, so these steps also fix the order of the keys.
 * JsonLines filters nothing itself: each item that reaches it is written.
 */
#include "dump/json_diff.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "diff/byte_offsets.h"
#include "diff/diff_changes.h"
#include "diff/diff_text.h"
#include "dump/json_lines.h"

namespace tessary::dump {

namespace {

JsonObject IndexOrNull(std::optional<std::int32_t> index) {
    // Only a missing index becomes null; index 0 stays the number 0. Both branches are spelled as
    // JsonObject to give the conditional one type.
    return index.has_value() ? JsonObject(*index) : JsonObject(nullptr);
}

// The members each change object starts with, whatever its status. Both indexes are written even
// when one side has no record: deleting record 14 gives "indexA":14,"indexB":null.
JsonObject Change(ObjectKind kind, std::string_view status, std::optional<std::int32_t> indexA,
                  std::optional<std::int32_t> indexB) {
    return {{"type", "change"},
            {"kind", KindName(kind)},
            {"status", status},
            {"indexA", IndexOrNull(indexA)},
            {"indexB", IndexOrNull(indexB)}};
}

// A changed wall's or sprite's "sectorA" and "sectorB": the sector it stands in in each map,
// null for none, as the text's line names them.
void AddSectors(JsonObject& change, const DiffLook& look, ObjectKind kind, std::int32_t indexA,
                std::int32_t indexB) {
    // Other kinds get no sector keys at all, so null keeps its one meaning: a wall or sprite for
    // which SectorOf found no sector.
    if (kind != Wall && kind != Sprite) {
        return;
    }
    change["sectorA"] = IndexOrNull(look.SectorOf(MapSide::A, kind, indexA));
    change["sectorB"] = IndexOrNull(look.SectorOf(MapSide::B, kind, indexB));
}

JsonObject ExtraRecordOnlyIn(bool presenceDiffers, bool firstHasExtra) {
    // firstHasExtra counts only when the presence differs; when both sides or neither have the
    // extra record the result is null, whatever the flag says.
    return presenceDiffers ? JsonObject(firstHasExtra ? "A" : "B") : JsonObject(nullptr);
}

JsonObject FieldValues(const std::vector<fields::FieldDifference>& changes) {
    // Starting from an empty object rather than a default JsonObject makes an area without changes
    // come out as {} and not as null.
    JsonObject values = JsonObject::object();
    for (const fields::FieldDifference& change : changes) {
        values[std::string(change.field->name)] = {{"a", change.first}, {"b", change.second}};
    }
    return values;
}

// This and the overload for field differences share a name so that the template Changed can call
// AddDifference without knowing which of the two diffs by index it is writing.
void AddDifference(JsonObject& change, const ByteDifferences& difference) {
    change["baseOffsets"] = SetOffsets(difference.Base);
    change["extraOffsets"] = SetOffsets(difference.Extra);
    change["extraRecordOnlyIn"] =
        ExtraRecordOnlyIn(difference.ExtraPresenceDiffers(), difference.FirstHasExtra);
}

// What the extra record only one side has holds, against nothing on the other side.
JsonObject LoneFieldValues(const std::vector<fields::FieldValue>& held, bool inA) {
    // The missing side is null rather than 0, which could be a real value: a field holding 5 in B
    // alone gives {"a":null,"b":5}.
    JsonObject values = JsonObject::object();
    for (const fields::FieldValue& field : held) {
        values[std::string(field.field->name)] = {{"a", inA ? JsonObject(field.value) : nullptr},
                                                  {"b", inA ? nullptr : JsonObject(field.value)}};
    }
    return values;
}

void AddDifference(JsonObject& change, const fields::FieldDifferences& changes) {
    change["base"] = FieldValues(changes.base);
    // With the extra record on one side only there are no pairs of values to list, so "extra" is
    // filled from loneExtra, and firstHasExtra says which side the values belong to.
    change["extra"] = changes.ExtraPresenceDiffers()
                          ? LoneFieldValues(changes.loneExtra, changes.firstHasExtra)
                          : FieldValues(changes.extra);
    change["extraRecordOnlyIn"] =
        ExtraRecordOnlyIn(changes.ExtraPresenceDiffers(), changes.firstHasExtra);
}

// A changed reference of a matched pair also says what it names where the text report does:
// "aNote" and "bNote" beside its values hold that report's words, "deleted" or "B 14".
void AddReferenceNotes(JsonObject& change, const diff::ChangedRecord& record) {
    // Must run after AddDifference, which assigns "base" and "extra" afresh and would wipe out
    // notes added before it.
    const fields::FieldDifferences& changes = record.Differences.Fields;
    const auto addNotes = [&](const std::vector<fields::FieldDifference>& area,
                              const char* areaKey) {
        for (const fields::FieldDifference& field : area) {
            // The lookup finds the object with "a" and "b" that AddDifference stored under this
            // name. ordered_json keeps members in a vector, so adding one to the area would
            // invalidate this reference; the notes go into the field's own object instead.
            JsonObject& values = change[areaKey][std::string(field.field->name)];
            // The last argument picks the side, true for A and false for B. An empty note adds no
            // key, so a field can carry one note, both or neither.
            if (std::string note = ReferenceNote(record, field, true); !note.empty()) {
                values["aNote"] = std::move(note);
            }
            if (std::string note = ReferenceNote(record, field, false); !note.empty()) {
                values["bNote"] = std::move(note);
            }
        }
    };
    addNotes(changes.base, "base");
    addNotes(changes.extra, "extra");
}

// The JSON object of each item of a diff's walk, a line each.
class JsonLines {
  public:
    // Keeps references to the stream and the look, so both must outlive the object; WriteDiffJson
    // makes one for a single walk.
    JsonLines(std::ostream& out, const DiffLook& look) : out_(out), look_(look) {}

    void Header(const HeaderChange& change) {
        WriteJsonLine(out_, {{"type", "headerChange"},
                             {"name", JsonKey(change.Name())},
                             {"a", HeaderValueJson(change.A)},
                             {"b", HeaderValueJson(change.B)}});
    }

    // Record k against record k.
    template <class Difference>
    void Summary(const diff::IndexKindDiff<Difference>& kind) {
        // By index there is nothing to report as moved, so this summary has "compared" where the
        // one for matched records has "moved" and "unchanged".
        WriteJsonLine(out_, {{"type", "summary"},
                             {"kind", KindName(kind.Kind)},
                             {"countA", kind.CountA},
                             {"countB", kind.CountB},
                             {"compared", kind.Compared()},
                             {"changed", kind.Differing.size()},
                             {"deleted", kind.OnlyInA()},
                             {"inserted", kind.OnlyInB()}});
    }
    template <class Difference>
    void Changed(const diff::IndexKindDiff<Difference>& kind,
                 const diff::DifferingRecord<Difference>& record) {
        // Record k is compared with record k, so the one index serves both sides, here and in the
        // sector lookup.
        JsonObject change = Change(kind.Kind, "changed", record.Index, record.Index);
        AddSectors(change, look_, kind.Kind, record.Index, record.Index);
        AddDifference(change, record.Difference);
        WriteJsonLine(out_, change);
    }

    // Records matched by content.
    void Summary(const diff::MatchedKindDiff& kind) {
        // The counts come from the whole kind and not from the lines written after it, so they
        // need not equal the number of change objects that follow.
        WriteJsonLine(out_, {{"type", "summary"},
                             {"kind", KindName(kind.Kind)},
                             {"countA", kind.CountA()},
                             {"countB", kind.CountB()},
                             {"changed", kind.Changed.size()},
                             {"deleted", kind.Deleted().size()},
                             {"inserted", kind.Inserted().size()},
                             {"moved", kind.Moved().size()},
                             {"unchanged", kind.UnchangedInPlace()}});
    }
    void Changed(const diff::MatchedKindDiff& kind, const diff::ChangedRecord& record) {
        // A matched pair can have different indexes in the two maps, so each side's sector is
        // looked up with that side's own index.
        JsonObject change = Change(kind.Kind, "changed", record.A, record.B);
        AddSectors(change, look_, kind.Kind, record.A, record.B);
        AddDifference(change, record.Differences.Fields);
        AddReferenceNotes(change, record);
        WriteJsonLine(out_, change);
    }
    void Moved(const diff::MatchedKindDiff& kind, const MovedRun& run) {
        // A run advances both indexes together. With First.A 10, First.B 14 and Count 3 it writes
        // 10 to 14, 11 to 15 and 12 to 16, each as its own line.
        for (std::int32_t k = 0; k < run.Count; ++k) {
            WriteJsonLine(out_, Change(kind.Kind, "moved", run.First.A + k, run.First.B + k));
        }
    }

    // Either diff lists the records only one map holds one by one.
    template <class KindDiff>
    void Deleted(const KindDiff& kind, IndexRun run) {
        // First is included and First + Count is not: First 5 with Count 2 writes records 5 and 6,
        // and a Count of 0 writes nothing.
        for (std::int32_t index = run.First; index < run.First + run.Count; ++index) {
            WriteJsonLine(out_, Change(kind.Kind, "deleted", index, std::nullopt));
        }
    }
    template <class KindDiff>
    void Inserted(const KindDiff& kind, IndexRun run) {
        // Mirrors Deleted with the sides swapped: the run's indexes are B's, and indexA is null.
        for (std::int32_t index = run.First; index < run.First + run.Count; ++index) {
            WriteJsonLine(out_, Change(kind.Kind, "inserted", std::nullopt, index));
        }
    }

  private:
    std::ostream& out_;
    const DiffLook& look_;
};

}  // namespace

void WriteDiffJson(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    JsonLines lines(out, look);
    // VisitChanges sets the order of the lines and what is shown; the type of diff decides which
    // Summary and Changed it reaches in lines.
    VisitChanges(diff, headerA, headerB, look, lines);
}

void WriteDiffJson(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    JsonLines lines(out, look);
    VisitChanges(diff, headerA, headerB, look, lines);
}

void WriteDiffJson(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    JsonLines lines(out, look);
    VisitChanges(diff, headerA, headerB, look, lines);
}

}  // namespace tessary::dump
