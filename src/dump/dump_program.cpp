#include "dump/dump_program.h"

#include <exception>
#include <optional>
#include <string>

#include "dump/diff_text.h"
#include "dump/dump_arguments.h"
#include "dump/load_refusal.h"
#include "dump/loaded_map.h"
#include "dump/map_text.h"
#include "fields/field_catalogue.h"

namespace tessary::dump {

namespace {

constexpr std::string_view kProgram = "tessary-dump: ";

void ReportFileProblem(std::ostream& err, const std::string& path, const std::string& reason) {
    err << kProgram << (path == kStandardInput ? "standard input" : path) << ": " << reason
        << '\n';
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

int RunText(const std::string& path, RecordText records, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedMap> map = LoadOrReport(path, err);
    if (!map.has_value()) {
        return kExitUnreadable;
    }
    WriteMapText(out, map->Decoded(), map->DecoderLines, *map->Store, records);
    return StatusOf(*map);
}

// For git the file's content always becomes text: a file refused for its size or its first
// bytes says so in the text, and damage is shown by the text's own CRC and end-of-file lines.
int RunTextForGit(const std::string& path, RecordText records, std::ostream& out,
                  std::ostream& err) {
    const std::optional<LoadedMap> map = TryLoad(path, err);
    if (!map.has_value()) {
        return kExitUnreadable;
    }
    if (map->IsMap()) {
        WriteMapText(out, map->Decoded(), map->DecoderLines, *map->Store, records);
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

void WriteDamage(std::ostream& out, std::string_view name, const LoadedMap& map) {
    if (!map.Decoded().CrcOk()) {
        out << name << ": CRC BAD\n";
    }
    if (map.Decoded().Truncated) {
        out << name << ": Unexpected end of file\n";
    }
}

// --diff: the records of A and B matched by content, or with --by-index or --bytes record k
// against record k.
int RunDiff(const DumpCommand& command, std::ostream& out, std::ostream& err) {
    const std::string& pathA = command.Files.at(0);
    const std::string& pathB = command.Files.at(1);
    const std::optional<LoadedMap> a = LoadOrReport(pathA, err);
    const std::optional<LoadedMap> b = LoadOrReport(pathB, err);
    if (!a.has_value() || !b.has_value()) {
        return kExitUnreadable;
    }
    out << "A: " << pathA << '\n' << "B: " << pathB << '\n';
    WriteDamage(out, "A", *a);
    WriteDamage(out, "B", *b);
    const MapHeader& headerA = a->Decoded().Header;
    const MapHeader& headerB = b->Decoded().Header;
    bool recordsDiffer = false;
    const fields::ComparedFields compared =
        command.AllFields ? fields::ComparedFields::All : fields::ComparedFields::KeptOnLoad;
    if (command.Bytes) {
        const match::ByteIndexDiff diff = match::DiffBytesByIndex(*a->Store, *b->Store);
        WriteDiff(out, diff, headerA, headerB);
        recordsDiffer = diff.Any();
    } else if (command.ByIndex) {
        const match::FieldIndexDiff diff = match::DiffFieldsByIndex(*a->Store, *b->Store, compared);
        WriteDiff(out, diff, headerA, headerB);
        recordsDiffer = diff.Any();
    } else {
        const match::MatchedMapDiff diff =
            match::DiffMatched(*a->Store, *b->Store, match::CatalogueLayouts(compared));
        WriteDiff(out, diff, headerA, headerB, command.ListMoves);
        recordsDiffer = diff.Any();
    }
    const bool differs = recordsDiffer || a->Damaged() || b->Damaged();
    return differs ? kExitDifferent : kExitRead;
}

int RunCommand(const DumpCommand& command, std::ostream& out, std::ostream& err) {
    switch (command.Mode) {
        case DumpMode::Help:
            out << UsageText();
            return kExitRead;
        case DumpMode::Text: {
            const RecordText records = command.Fields ? RecordText::Fields : RecordText::Bytes;
            return command.ForGit ? RunTextForGit(command.Files.at(0), records, out, err)
                                  : RunText(command.Files.at(0), records, out, err);
        }
        case DumpMode::Log:
            return RunLog(command.Files.at(0), out, err);
        case DumpMode::Diff:
            return RunDiff(command, out, err);
    }
    return kExitUnreadable;
}

}  // namespace

int RunDump(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        err << kProgram << error->Message << " (see tessary-dump --help)\n";
        return kExitUnreadable;
    }
    const int status = RunCommand(std::get<DumpCommand>(parsed), out, err);
    // A full disk or a closed pipe must not pass for a complete dump.
    if (!out.flush()) {
        err << kProgram << "cannot write the output\n";
        return kExitUnreadable;
    }
    return status;
}

}  // namespace tessary::dump
