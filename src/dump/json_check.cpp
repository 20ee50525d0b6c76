/*
 * Writes the findings of a map check as JSON Lines. WriteCheckJson puts out the map object first
 * and then one object per finding that passes the choice, with AddSubject describing both the
 * finding's own record and the one it refers to. WriteLeftOutJson is separate because its counts
 * come from the caller. Absent values are written as null, so every problem object has the same
 * keys.
 */
#include "dump/json_check.h"

#include <nlohmann/json.hpp>
#include <string>

#include "dump/check_report.h"
#include "dump/json_map.h"

namespace tessary::dump {

namespace {

// The members that say which record, field and value a subject is.
void AddSubject(JsonObject& object, const check::Subject& subject) {
    // A header subject has no index or area. Its field goes through JsonKey so that it equals the
    // key in the map object's header, which MapObject makes the same way.
    if (subject.IsHeader()) {
        object["kind"] = "header";
        object["index"] = nullptr;
        object["area"] = nullptr;
        object["field"] = JsonKey(subject.field);
    } else {
        object["kind"] = KindName(subject.kind);
        object["index"] = subject.index;
        object["area"] = subject.area == RecordArea::Base ? "base" : "extra";
        if (subject.field.empty()) {
            object["field"] = nullptr;
        } else {
            object["field"] = subject.field;
        }
    }
    if (subject.value.has_value()) {
        object["value"] = *subject.value;
    } else {
        object["value"] = nullptr;
    }
}

}  // namespace

void WriteCheckJson(std::ostream& out, std::string_view file, const LoadedMap& map,
                    std::span<const check::Finding> findings, const FindingChoice& choice) {
    WriteJsonLine(out, MapObject(file, map));
    const std::string safeFile = JsonFileName(file);
    for (const check::Finding& finding : findings) {
        if (!ShowsFinding(finding, choice)) {
            continue;
        }
        // Members keep the order they are added in, so AddSubject has to run between these four
        // and the sector for the line to keep its documented layout.
        JsonObject problem = {{"type", "problem"},
                              {"file", safeFile},
                              {"check", check::CheckName(finding)},
                              {"severity", check::SeverityName(check::SeverityOf(finding))}};
        AddSubject(problem, finding.subject);
        if (finding.sector.has_value()) {
            problem["sector"] = *finding.sector;
        } else {
            problem["sector"] = nullptr;
        }
        problem["problem"] = finding.problem;
        if (finding.other.has_value()) {
            JsonObject other = JsonObject::object();
            // The other side gets the same five members as the finding itself, but no sector.
            AddSubject(other, *finding.other);
            problem["other"] = std::move(other);
        } else {
            problem["other"] = nullptr;
        }
        problem["text"] = check::LocatedLine(finding);
        WriteJsonLine(out, problem);
    }
}

void WriteLeftOutJson(std::ostream& out, const LeftOut& leftOut) {
    WriteJsonLine(out, JsonObject{{"type", "leftOut"},
                                  {"warnings", leftOut.Warnings},
                                  {"notes", leftOut.Notes},
                                  {"text", LeftOutLine(leftOut)}});
}

}  // namespace tessary::dump
