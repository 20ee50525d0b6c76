#include "dump/dump_arguments.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tessary::dump {

namespace {

constexpr std::string_view kUsage =
    R"(usage: tessary-dump [--textconv] [--fields] FILE
       tessary-dump --log FILE
       tessary-dump --diff [--moves | --by-index | --bytes] [--all-fields] FILE_A FILE_B
       tessary-dump --help

Reads Blood map files (.map) and prints them as text, descrambled record by record.

  FILE               the header values, the CRC verdict and one line per record
                     with its bytes
  --fields FILE      the same, each record as its named fields: name=value ...
  --textconv FILE    the text for git's textconv; exits 0 for any content
  --log FILE         the lines the window's log shows for a load of FILE
  --diff A B         the records of A and B matched by content, wherever they
                     stand: the records deleted and inserted, the fields that
                     differ with both values, and how many records only moved
  --moves            with --diff: also list the records that only moved
  --by-index         with --diff: record k of A against record k of B
  --bytes            with --diff: record k against record k, differing byte
                     offsets instead of fields
  --all-fields       with --diff: also compare the fields the game rewrites
                     when it loads a map (a sprite's index, an extra record's
                     reference and busy), which editors save stale
  --help, -h         this text
  --                 ends the options; what follows are files

A FILE of - is standard input. Files that cannot seek, such as pipes and
<(git show HEAD:level.map), are read whole to their end. A file that does not
start with a map's signature "BLM\x1A" is no map: every mode but --log refuses
it (--textconv prints why as its text).

Exit status: 0 when the file is read whole with a good CRC (and, for --diff, no
record differs); 1 when --diff finds differing records, or a CRC is bad, or a
file ends before its last record; 2 when a file cannot be read or is no map.
)";

// The options that switch a choice on.
struct Switch {
    std::string_view option;
    bool DumpCommand::*flag;
};

constexpr std::array<Switch, 6> kSwitches = {{
    {"--textconv", &DumpCommand::ForGit},
    {"--fields", &DumpCommand::Fields},
    {"--bytes", &DumpCommand::Bytes},
    {"--by-index", &DumpCommand::ByIndex},
    {"--moves", &DumpCommand::ListMoves},
    {"--all-fields", &DumpCommand::AllFields},
}};

bool IsHelp(std::string_view option) {
    return option == "--help" || option == "-h";
}

// Applies one option to command; an error message when the option is unknown or repeated.
// Plain text has no option of its own, so a command still in that mode has been given none.
std::optional<std::string> ApplyOption(std::string_view option, DumpCommand& command) {
    for (const Switch& choice : kSwitches) {
        if (option == choice.option) {
            bool& flag = command.*choice.flag;
            if (flag) {
                return std::string(option) + " given twice";
            }
            flag = true;
            return std::nullopt;
        }
    }
    std::optional<DumpMode> mode;
    if (option == "--log") {
        mode = DumpMode::Log;
    } else if (option == "--diff") {
        mode = DumpMode::Diff;
    }
    if (!mode.has_value()) {
        return "unknown option '" + std::string(option) + "'";
    }
    if (command.Mode != DumpMode::Text) {
        return command.Mode == mode ? std::string(option) + " given twice"
                                    : std::string("--log and --diff cannot be combined");
    }
    command.Mode = *mode;
    return std::nullopt;
}

// Whether the options given go together and with the number of files.
ParsedArguments Validate(DumpCommand command) {
    const DumpMode mode = command.Mode;
    if (command.ForGit && mode != DumpMode::Text) {
        return ArgumentError{"--textconv goes only with the plain text of one file"};
    }
    if (command.Fields && mode != DumpMode::Text) {
        return ArgumentError{mode == DumpMode::Diff
                                 ? "--diff names fields already; --fields goes with one file"
                                 : "--fields goes only with the text of one file"};
    }
    if ((command.Bytes || command.ByIndex || command.ListMoves || command.AllFields) &&
        mode != DumpMode::Diff) {
        const char* option = command.Bytes       ? "--bytes"
                             : command.ByIndex   ? "--by-index"
                             : command.ListMoves ? "--moves"
                                                 : "--all-fields";
        return ArgumentError{std::string(option) + " goes only with --diff"};
    }
    if (command.AllFields && command.Bytes) {
        return ArgumentError{"--bytes compares every byte already; --all-fields goes with fields"};
    }
    if (command.ListMoves && (command.Bytes || command.ByIndex)) {
        return ArgumentError{"--moves needs records matched by content, not compared by index"};
    }
    if (std::ranges::count(command.Files, "-") > 1) {
        return ArgumentError{"standard input (-) can be read only once"};
    }
    const std::size_t wanted = mode == DumpMode::Diff ? 2 : 1;
    if (command.Files.size() != wanted) {
        const std::string expected = wanted == 2 ? "two map files" : "one map file";
        return ArgumentError{"expected " + expected + ", got " +
                             std::to_string(command.Files.size())};
    }
    // --bytes compares record k with record k too, only naming offsets instead of fields.
    command.ByIndex = command.ByIndex || command.Bytes;
    return command;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    DumpCommand command;
    bool help = false;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // A lone "-" is standard input.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            command.Files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (IsHelp(argument)) {
            help = true;
        } else if (auto error = ApplyOption(argument, command)) {
            return ArgumentError{std::move(*error)};
        }
    }
    // --help wins over everything else given with it.
    if (help) {
        DumpCommand helpOnly;
        helpOnly.Mode = DumpMode::Help;
        return helpOnly;
    }
    return Validate(std::move(command));
}

std::string_view UsageText() {
    return kUsage;
}

}  // namespace tessary::dump
