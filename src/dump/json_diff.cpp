#include "dump/json_diff.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "dump/byte_offsets.h"
#include "dump/diff_text.h"
#include "dump/json_lines.h"
#include "mapfile/header_values.h"

namespace tessary::dump {

namespace {

void WriteHeaderChanges(std::ostream& out, const MapHeader& headerA, const MapHeader& headerB,
                        const DiffLook& look) {
    if (look.SummaryOnly) {
        return;
    }
    const auto valuesA = NamedHeaderValues(headerA);
    const auto valuesB = NamedHeaderValues(headerB);
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i].Value != valuesB[i].Value) {
            WriteJsonLine(out, {{"type", "headerChange"},
                                {"name", JsonKey(valuesA[i].Name)},
                                {"a", valuesA[i].Value},
                                {"b", valuesB[i].Value}});
        }
    }
}

JsonObject IndexOrNull(std::optional<std::int32_t> index) {
    return index.has_value() ? JsonObject(*index) : JsonObject(nullptr);
}

JsonObject Change(ObjectKind kind, std::string_view status, std::optional<std::int32_t> indexA,
                  std::optional<std::int32_t> indexB) {
    return {{"type", "change"},
            {"kind", KindName(kind)},
            {"status", status},
            {"indexA", IndexOrNull(indexA)},
            {"indexB", IndexOrNull(indexB)}};
}

JsonObject ExtraRecordOnlyIn(bool presenceDiffers, bool firstHasExtra) {
    return presenceDiffers ? JsonObject(firstHasExtra ? "A" : "B") : JsonObject(nullptr);
}

JsonObject FieldValues(const std::vector<fields::FieldChange>& changes) {
    JsonObject values = JsonObject::object();
    for (const fields::FieldChange& change : changes) {
        values[std::string(change.field->name)] = {{"a", change.first}, {"b", change.second}};
    }
    return values;
}

void AddDifference(JsonObject& change, const RecordDifference& difference) {
    change["baseOffsets"] = SetOffsets(difference.Base);
    change["extraOffsets"] = SetOffsets(difference.Extra);
    change["extraRecordOnlyIn"] =
        ExtraRecordOnlyIn(difference.ExtraPresenceDiffers(), difference.FirstHasExtra);
}

void AddDifference(JsonObject& change, const fields::RecordChanges& changes) {
    change["base"] = FieldValues(changes.base);
    change["extra"] = FieldValues(changes.extra);
    change["extraRecordOnlyIn"] =
        ExtraRecordOnlyIn(changes.ExtraPresenceDiffers(), changes.firstHasExtra);
}

// A changed reference of a matched pair also says what it names where the text report does:
// "aNote" and "bNote" beside its values hold that report's words, "deleted" or "B 14".
void AddReferenceNotes(JsonObject& change, const diff::ChangedRecord& record) {
    const fields::RecordChanges& changes = record.Comparison.Changes;
    const auto addNotes = [&](const std::vector<fields::FieldChange>& area, const char* areaKey) {
        for (const fields::FieldChange& field : area) {
            JsonObject& values = change[areaKey][std::string(field.field->name)];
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

template <class Difference>
void WriteIndexDiff(std::ostream& out, const diff::IndexMapDiff<Difference>& diff,
                    const MapHeader& headerA, const MapHeader& headerB, const DiffLook& look) {
    WriteHeaderChanges(out, headerA, headerB, look);
    const RecordFilter& filter = look.Records;
    for (const diff::IndexKindDiff<Difference>& kind : diff.Kinds) {
        if (!filter.ShowsKind(kind.Kind)) {
            continue;
        }
        WriteJsonLine(out, {{"type", "summary"},
                            {"kind", KindName(kind.Kind)},
                            {"countA", kind.CountA},
                            {"countB", kind.CountB},
                            {"compared", kind.Compared()},
                            {"changed", kind.Differing.size()},
                            {"deleted", kind.OnlyInA()},
                            {"inserted", kind.OnlyInB()}});
        if (look.SummaryOnly) {
            continue;
        }
        for (const diff::DifferingRecord<Difference>& record : kind.Differing) {
            if (filter.ShowsIndex(record.Index)) {
                JsonObject change = Change(kind.Kind, "changed", record.Index, record.Index);
                AddDifference(change, record.Difference);
                WriteJsonLine(out, change);
            }
        }
        for (std::int32_t index = kind.Compared(); index < kind.CountA; ++index) {
            if (filter.ShowsIndex(index)) {
                WriteJsonLine(out, Change(kind.Kind, "deleted", index, std::nullopt));
            }
        }
        for (std::int32_t index = kind.Compared(); index < kind.CountB; ++index) {
            if (filter.ShowsIndex(index)) {
                WriteJsonLine(out, Change(kind.Kind, "inserted", std::nullopt, index));
            }
        }
    }
}

void WriteMatchedKind(std::ostream& out, const diff::MatchedKindDiff& kind, const DiffLook& look) {
    const std::vector<std::int32_t> deleted = kind.Deleted();
    const std::vector<std::int32_t> inserted = kind.Inserted();
    const std::vector<match::IndexPair> moved = kind.Moved();
    WriteJsonLine(out, {{"type", "summary"},
                        {"kind", KindName(kind.Kind)},
                        {"countA", kind.CountA()},
                        {"countB", kind.CountB()},
                        {"changed", kind.Changed.size()},
                        {"deleted", deleted.size()},
                        {"inserted", inserted.size()},
                        {"moved", moved.size()},
                        {"unchanged", kind.UnchangedInPlace()}});
    if (look.SummaryOnly) {
        return;
    }
    const RecordFilter& filter = look.Records;
    for (const diff::ChangedRecord& record : kind.Changed) {
        if (filter.ShowsPair(record.A, record.B)) {
            JsonObject change = Change(kind.Kind, "changed", record.A, record.B);
            AddDifference(change, record.Comparison.Changes);
            AddReferenceNotes(change, record);
            WriteJsonLine(out, change);
        }
    }
    for (const std::int32_t index : deleted) {
        if (filter.ShowsIndex(index)) {
            WriteJsonLine(out, Change(kind.Kind, "deleted", index, std::nullopt));
        }
    }
    for (const std::int32_t index : inserted) {
        if (filter.ShowsIndex(index)) {
            WriteJsonLine(out, Change(kind.Kind, "inserted", std::nullopt, index));
        }
    }
    if (look.ListMoves) {
        for (const match::IndexPair& pair : moved) {
            if (filter.ShowsPair(pair.A, pair.B)) {
                WriteJsonLine(out, Change(kind.Kind, "moved", pair.A, pair.B));
            }
        }
    }
}

}  // namespace

void WriteDiffJson(std::ostream& out, const diff::ByteIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    WriteIndexDiff(out, diff, headerA, headerB, look);
}

void WriteDiffJson(std::ostream& out, const diff::FieldIndexDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    WriteIndexDiff(out, diff, headerA, headerB, look);
}

void WriteDiffJson(std::ostream& out, const diff::MatchedMapDiff& diff, const MapHeader& headerA,
                   const MapHeader& headerB, const DiffLook& look) {
    WriteHeaderChanges(out, headerA, headerB, look);
    for (const diff::MatchedKindDiff& kind : diff.Kinds) {
        if (look.Records.ShowsKind(kind.Kind)) {
            WriteMatchedKind(out, kind, look);
        }
    }
}

}  // namespace tessary::dump
