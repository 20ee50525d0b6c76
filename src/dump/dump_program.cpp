#include "dump/dump_program.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/map_check.h"
#include "diff/diff_text.h"
#include "dump/check_report.h"
#include "dump/dump_arguments.h"
#include "dump/git_change.h"
#include "dump/json_check.h"
#include "dump/json_diff.h"
#include "dump/json_map.h"
#include "dump/load_refusal.h"
#include "dump/loaded_map.h"
#include "dump/map_text.h"
#include "dump/merge_output.h"
#include "fields/field_catalogue.h"
#include "mapfile/damage_lines.h"
#include "mapfile/map_encoder.h"
#include "merge/map_merge.h"
#include "scene/map_scene.h"
#include "scene/svg_writer.h"
#include "tessary_version.h"

namespace tessary::dump {

namespace {

constexpr std::string_view kProgram = "tessary-dump: ";

void ReportFileProblem(std::ostream& err, const std::string& path, const std::string& reason) {
    err << kProgram << (path == kStandardInput ? "standard input" : path) << ": " << reason << '\n';
}

// Loads path the one way every mode does. Gives the map, refused or not, or nothing when the
// load could not be made; then the reason is reported on err.
std::optional<LoadedMap> TryLoad(const std::string& path, std::ostream& err) {
    try {
        return LoadMap(path);
    } catch (const std::exception& error) {
        ReportFileProblem(err, path, std::string("cannot be loaded: ") + error.what());
        return std::nullopt;
    }
}

// Loads path, or reports on err why it cannot be or is no map, and gives nothing.
std::optional<LoadedMap> LoadOrReport(const std::string& path, std::ostream& err) {
    std::optional<LoadedMap> map = TryLoad(path, err);
    if (map.has_value() && !map->IsMap()) {
        ReportFileProblem(err, path, RefusalReason(path, map->Outcome));
        return std::nullopt;
    }
    return map;
}

int StatusOf(const LoadedMap& map) {
    return map.Damaged() ? kExitDifferent : kExitRead;
}

int RunText(const DumpCommand& command, RecordText records, std::ostream& out, std::ostream& err) {
    const std::string& path = command.Files.at(0);
    const std::optional<LoadedMap> map = LoadOrReport(path, err);
    if (!map.has_value()) {
        return kExitUnreadable;
    }
    const RecordFilter filter = command.Records.Over(map->Decoded());
    if (command.Json) {
        WriteMapJson(out, path, *map, filter);
    } else {
        WriteMapText(out, map->Decoded(), map->DecoderLines, records, filter);
    }
    return StatusOf(*map);
}

// For git the file's content always becomes text: a file refused for its size or its first
// bytes says so in the text, and damage is shown by the text's own CRC and end-of-file lines.
int RunTextForGit(const DumpCommand& command, RecordText records, std::ostream& out,
                  std::ostream& err) {
    const std::string& path = command.Files.at(0);
    const std::optional<LoadedMap> map = TryLoad(path, err);
    if (!map.has_value()) {
        return kExitUnreadable;
    }
    if (map->IsMap()) {
        WriteMapText(out, map->Decoded(), map->DecoderLines, records,
                     command.Records.Over(map->Decoded()));
        return kExitRead;
    }
    if (RefusedForItsContent(map->Outcome)) {
        out << "no map: " << RefusalReason(path, map->Outcome) << '\n';
        return kExitRead;
    }
    ReportFileProblem(err, path, RefusalReason(path, map->Outcome));
    return kExitUnreadable;
}

// The window's log for a load of path, from the window's own loader, refused or not.
int RunLog(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedMap> map = TryLoad(path, err);
    if (!map.has_value()) {
        return kExitUnreadable;
    }
    for (const std::string& line : map->Log) {
        out << line << '\n';
    }
    if (map->Refused()) {
        ReportFileProblem(err, path, RefusalReason(path, map->Outcome));
        return kExitUnreadable;
    }
    return StatusOf(*map);
}

void WriteDamage(std::ostream& out, std::string_view prefix, const LoadedMap& map) {
    for (const std::string& line : DamageLines(map.Decoded(), prefix)) {
        out << line << '\n';
    }
}

// Writes diff as the command asks, as text or as JSON.
template <class Diff>
void WriteDiffAs(const DumpCommand& command, const Diff& diff, const LoadedMap& a,
                 const LoadedMap& b, const DiffLook& look, std::ostream& out) {
    const MapHeader& headerA = a.Decoded().Header;
    const MapHeader& headerB = b.Decoded().Header;
    if (command.Json) {
        WriteDiffJson(out, diff, headerA, headerB, look);
    } else {
        WriteDiff(out, diff, headerA, headerB, look);
    }
}

// The records of a and b matched by content, or with --by-index or --bytes record k against
// record k. True when records differ.
bool WriteRecordDiff(const DumpCommand& command, const DiffLook& look, const LoadedMap& a,
                     const LoadedMap& b, std::ostream& out) {
    const fields::ComparedFields compared =
        command.AllFields ? fields::ComparedFields::All : fields::ComparedFields::KeptOnLoad;
    if (command.Bytes) {
        const diff::ByteIndexDiff diff = diff::DiffBytesByIndex(a.Decoded(), b.Decoded());
        WriteDiffAs(command, diff, a, b, look, out);
        return diff.Any();
    }
    if (command.ByIndex) {
        const diff::FieldIndexDiff diff =
            diff::DiffFieldsByIndex(a.Decoded(), b.Decoded(), compared);
        WriteDiffAs(command, diff, a, b, look, out);
        return diff.Any();
    }
    const diff::MatchedMapDiff diff =
        diff::DiffMatched(a.Decoded(), b.Decoded(), match::CatalogueReadings(compared));
    WriteDiffAs(command, diff, a, b, look, out);
    return diff.Any();
}

// The record diff after any damage either map has. True when records differ or either map is
// damaged.
bool WriteReport(const DumpCommand& command, const DiffLook& look, const LoadedMap& a,
                 const LoadedMap& b, std::ostream& out) {
    if (!command.Json) {
        WriteDamage(out, "A: ", a);
        WriteDamage(out, "B: ", b);
    }
    DiffLook overMaps = look;
    overMaps.Records = look.Records.Over(a.Decoded(), &b.Decoded());
    // Each map read by field, for the sectors of walls and sprites and for the names.
    const fields::MapFields fieldsA(a.Decoded());
    const fields::MapFields fieldsB(b.Decoded());
    overMaps.Maps = {&fieldsA, &fieldsB};
    std::optional<fields::ValueNames> namesA;
    std::optional<fields::ValueNames> namesB;
    if (command.Names) {
        overMaps.Names = {&namesA.emplace(fieldsA), &namesB.emplace(fieldsB)};
    }
    const bool recordsDiffer = WriteRecordDiff(command, overMaps, a, b, out);
    return recordsDiffer || a.Damaged() || b.Damaged();
}

// --diff: the report on two map files, each named first.
int RunDiff(const DumpCommand& command, const DiffLook& look, std::ostream& out,
            std::ostream& err) {
    const std::string& pathA = command.Files.at(0);
    const std::string& pathB = command.Files.at(1);
    const std::optional<LoadedMap> a = LoadOrReport(pathA, err);
    const std::optional<LoadedMap> b = LoadOrReport(pathB, err);
    if (!a.has_value() || !b.has_value()) {
        return kExitUnreadable;
    }
    if (command.Json) {
        // The map objects carry the damage the text reports in lines of its own.
        WriteJsonLine(out, MapObject(pathA, *a, "A"));
        WriteJsonLine(out, MapObject(pathB, *b, "B"));
    } else {
        out << look.Start(LineColour::Meta) << "A: " << pathA << look.End() << '\n'
            << look.Start(LineColour::Meta) << "B: " << pathB << look.End() << '\n';
    }
    return WriteReport(command, look, *a, *b, out) ? kExitDifferent : kExitRead;
}

// One version for --git-diff: an empty map for an absent side, nothing when it cannot be read.
// A file that is no map is not an error here: git stops at a driver that fails, so the reason
// goes into the output, after the header, for the change to show at all.
std::optional<LoadedMap> LoadGitVersion(const GitVersion& version, std::string_view side,
                                        std::ostream& err, std::vector<std::string>& noMapLines) {
    if (version.Absent()) {
        return EmptyMap();
    }
    std::optional<LoadedMap> map = TryLoad(version.File, err);
    if (map.has_value() && !map->IsMap()) {
        if (!RefusedForItsContent(map->Outcome)) {
            ReportFileProblem(err, version.File, RefusalReason(version.File, map->Outcome));
            return std::nullopt;
        }
        noMapLines.push_back(std::string(side) +
                             ": no map: " + RefusalReason(version.File, map->Outcome));
    }
    return map;
}

// --git-diff: git's header lines for the path, then the same report as --diff. Any content
// gives exit 0, as git takes anything else for a driver that could not run.
int RunGitDiff(const DumpCommand& command, const DiffLook& look, std::ostream& out,
               std::ostream& err) {
    const std::optional<GitChange> change = ReadGitChange(command.Files);
    if (!change.has_value()) {
        return kExitUnreadable;  // the arguments were counted already
    }
    if (change->Unmerged) {
        WriteGitHeader(out, *change, look);
        return kExitRead;
    }
    std::vector<std::string> noMapLines;
    const std::optional<LoadedMap> a = LoadGitVersion(change->Old, "A", err, noMapLines);
    const std::optional<LoadedMap> b = LoadGitVersion(change->New, "B", err, noMapLines);
    if (!a.has_value() || !b.has_value()) {
        return kExitUnreadable;
    }
    WriteGitHeader(out, *change, look);
    if (!noMapLines.empty()) {
        for (const std::string& line : noMapLines) {
            out << line << '\n';
        }
        return kExitRead;
    }
    WriteReport(command, look, *a, *b, out);
    return kExitRead;
}

// --check: each file's faults, after its name when there are several, and how many of those below
// --severity were left out. A file that cannot be read is reported and the others are still
// checked; the status counts every finding, shown or not.
int RunCheck(const DumpCommand& command, std::ostream& out, std::ostream& err) {
    bool unreadable = false;
    bool faulty = false;
    const bool named = command.Files.size() > 1;
    LeftOut leftOut;
    for (const std::string& path : command.Files) {
        const std::optional<LoadedMap> map = LoadOrReport(path, err);
        if (!map.has_value()) {
            unreadable = true;
            continue;
        }
        const std::vector<check::Finding> findings = check::CheckMap(map->Decoded());
        const FindingChoice choice{command.Records.Over(map->Decoded()), command.LeastSeverity};
        if (command.Json) {
            WriteCheckJson(out, path, *map, findings, choice);
        } else {
            WriteFindings(out, named ? path + ": " : std::string(), findings, choice);
        }
        leftOut.Count(findings, choice);
        faulty = faulty || AnyFault(findings);
    }
    if (leftOut.Any()) {
        if (command.Json) {
            WriteLeftOutJson(out, leftOut);
        } else {
            out << LeftOutLine(leftOut) << '\n';
        }
    }
    if (unreadable) {
        return kExitUnreadable;
    }
    return faulty ? kExitDifferent : kExitRead;
}

// The lines a picture's legend adds for a damaged map.
void AddDamage(std::vector<std::string>& caption, std::string_view prefix, const LoadedMap& map) {
    const std::vector<std::string> lines = DamageLines(map.Decoded(), prefix);
    caption.insert(caption.end(), lines.begin(), lines.end());
}

// --svg: one map as a picture, or with two files the picture of the changes from A to B. The
// status is --diff's: records that differ count, as a damaged map does.
int RunSvg(const DumpCommand& command, std::ostream& out, std::ostream& err) {
    std::vector<LoadedMap> maps;
    bool unreadable = false;
    for (const std::string& path : command.Files) {
        std::optional<LoadedMap> map = LoadOrReport(path, err);
        unreadable = unreadable || !map.has_value();
        if (map.has_value()) {
            maps.push_back(std::move(*map));
        }
    }
    if (unreadable) {
        return kExitUnreadable;
    }
    const bool damaged = std::ranges::any_of(maps, &LoadedMap::Damaged);
    std::vector<std::string> caption;
    if (maps.size() == 1) {
        caption.push_back(command.Files.at(0));
        AddDamage(caption, "", maps.at(0));
        scene::WriteSvg(out, scene::BuildMapScene(maps.at(0).Decoded()), caption);
        return damaged ? kExitDifferent : kExitRead;
    }
    const LoadedMap& a = maps.at(0);
    const LoadedMap& b = maps.at(1);
    caption = {"A: " + command.Files.at(0), "B: " + command.Files.at(1)};
    AddDamage(caption, "A: ", a);
    AddDamage(caption, "B: ", b);
    const diff::MatchedMapDiff diff = diff::DiffMatched(
        a.Decoded(), b.Decoded(), match::CatalogueReadings(fields::ComparedFields::KeptOnLoad));
    // The picture is of both maps: a browser's tab names both.
    const std::string title = caption.at(0) + ", " + caption.at(1);
    scene::WriteSvg(out, scene::BuildChangeScene(a.Decoded(), b.Decoded(), diff), caption, title);
    return diff.Any() || damaged ? kExitDifferent : kExitRead;
}

// --merge: loads the three maps and refuses any that is not its whole file, as nothing could
// write it back; writes OUT only once the merge is made.
int RunMerge(const DumpCommand& command, std::ostream& out, std::ostream& err) {
    std::vector<LoadedMap> maps;
    for (const std::string& path : command.Files) {
        std::optional<LoadedMap> map = LoadOrReport(path, err);
        if (!map.has_value()) {
            return kExitUnreadable;
        }
        const std::string refusal = EncodingRefusal(map->Decoded());
        if (!refusal.empty()) {
            ReportFileProblem(err, path, "cannot be merged: " + refusal);
            return kExitUnreadable;
        }
        maps.push_back(std::move(*map));
    }
    const merge::MergeResult result =
        merge::MergeMaps(maps.at(0).Decoded(), maps.at(1).Decoded(), maps.at(2).Decoded());
    try {
        ReplaceFile(command.Output, EncodeMap(*result.Merged));
    } catch (const std::exception& error) {
        ReportFileProblem(err, command.Output, error.what());
        return kExitUnreadable;
    }
    WriteConflicts(out, result.Conflicts, command.Json);
    return result.Conflicts.empty() ? kExitRead : kExitDifferent;
}

int RunCommand(const DumpCommand& command, bool outputIsTerminal, std::ostream& out,
               std::ostream& err) {
    const ColourChoice colour = command.Colour.value_or(ColourChoice::Auto);
    const DiffLook look{
        .Records = command.Records,
        .ListMoves = command.ListMoves,
        .SummaryOnly = command.Stat,
        // JSON is read by programs, which colour codes would only confuse.
        .Colour = !command.Json && (colour == ColourChoice::Always ||
                                    (colour == ColourChoice::Auto && outputIsTerminal))};
    switch (command.Mode) {
        case DumpMode::Help:
            out << UsageText();
            return kExitRead;
        case DumpMode::Version:
            out << "tessary-dump " << kVersion << '\n';
            return kExitRead;
        case DumpMode::Text: {
            const RecordText records = !command.Fields ? RecordText::Bytes
                                       : command.Names ? RecordText::NamedFields
                                                       : RecordText::Fields;
            return command.ForGit ? RunTextForGit(command, records, out, err)
                                  : RunText(command, records, out, err);
        }
        case DumpMode::Log:
            return RunLog(command.Files.at(0), out, err);
        case DumpMode::Diff:
            return RunDiff(command, look, out, err);
        case DumpMode::GitDiff:
            return RunGitDiff(command, look, out, err);
        case DumpMode::Check:
            return RunCheck(command, out, err);
        case DumpMode::Svg:
            return RunSvg(command, out, err);
        case DumpMode::Merge:
            return RunMerge(command, out, err);
    }
    return kExitUnreadable;
}

}  // namespace

int RunDump(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
            bool outputIsTerminal) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        err << kProgram << error->Message << " (see tessary-dump --help)\n";
        for (const std::string& line : error->Context) {
            err << line << '\n';
        }
        return kExitUnreadable;
    }
    const int status = RunCommand(std::get<DumpCommand>(parsed), outputIsTerminal, out, err);
    // A full disk or a closed pipe must not pass for a complete dump.
    if (!out.flush()) {
        err << kProgram << "cannot write the output\n";
        return kExitUnreadable;
    }
    return status;
}

}  // namespace tessary::dump
