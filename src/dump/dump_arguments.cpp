#include "dump/dump_arguments.h"

#include <array>
#include <optional>

namespace tessary::dump {

namespace {

constexpr std::string_view kUsage =
    R"(usage: tessary-dump [--textconv] [--fields] FILE
       tessary-dump --log FILE
       tessary-dump --diff [--moves | --by-index | --bytes] FILE_A FILE_B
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
  --help, -h         this text
  --                 ends the options; what follows are files

Exit status: 0 when the file is read whole with a good CRC (and, for --diff, no
record differs); 1 when --diff finds differing records, or a CRC is bad, or a
file ends before its last record; 2 when a file cannot be read or is no map.
)";

struct Options {
    std::optional<DumpMode> mode;
    bool forGit = false;
    bool fields = false;
    bool bytes = false;
    bool byIndex = false;
    bool moves = false;
    bool help = false;
    std::vector<std::string> files;
};

// The options that switch a choice on.
struct Switch {
    std::string_view option;
    bool Options::*flag;
};

constexpr std::array<Switch, 5> kSwitches = {{
    {"--textconv", &Options::forGit},
    {"--fields", &Options::fields},
    {"--bytes", &Options::bytes},
    {"--by-index", &Options::byIndex},
    {"--moves", &Options::moves},
}};

// Applies one option to options; an error message when the option is unknown or repeated.
std::optional<std::string> ApplyOption(std::string_view option, Options& options) {
    if (option == "--help" || option == "-h") {
        options.help = true;
        return std::nullopt;
    }
    for (const Switch& choice : kSwitches) {
        if (option == choice.option) {
            bool& flag = options.*choice.flag;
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
        if (option == "-") {
            return "reading standard input is not supported; give a file name";
        }
        return "unknown option '" + std::string(option) + "'";
    }
    if (options.mode.has_value()) {
        return options.mode == mode ? std::string(option) + " given twice"
                                    : std::string("--log and --diff cannot be combined");
    }
    options.mode = mode;
    return std::nullopt;
}

ParsedArguments Validate(Options options) {
    if (options.help) {
        DumpCommand help;
        help.Mode = DumpMode::Help;
        return help;
    }
    const DumpMode mode = options.mode.value_or(DumpMode::Text);
    if (options.forGit && mode != DumpMode::Text) {
        return ArgumentError{"--textconv goes only with the plain text of one file"};
    }
    if (options.fields && mode != DumpMode::Text) {
        return ArgumentError{mode == DumpMode::Diff
                                 ? "--diff names fields already; --fields goes with one file"
                                 : "--fields goes only with the text of one file"};
    }
    if ((options.bytes || options.byIndex || options.moves) && mode != DumpMode::Diff) {
        const char* option = options.bytes ? "--bytes" : options.byIndex ? "--by-index" : "--moves";
        return ArgumentError{std::string(option) + " goes only with --diff"};
    }
    if (options.moves && (options.bytes || options.byIndex)) {
        return ArgumentError{"--moves needs records matched by content, not compared by index"};
    }
    const std::size_t wanted = mode == DumpMode::Diff ? 2 : 1;
    if (options.files.size() != wanted) {
        const std::string expected = wanted == 2 ? "two map files" : "one map file";
        return ArgumentError{"expected " + expected + ", got " +
                             std::to_string(options.files.size())};
    }
    return DumpCommand{.Mode = mode,
                       .ForGit = options.forGit,
                       .Fields = options.fields,
                       .Bytes = options.bytes,
                       .ByIndex = options.byIndex || options.bytes,
                       .ListMoves = options.moves,
                       .Files = std::move(options.files)};
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    Options options;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (optionsEnded || !argument.starts_with('-')) {
            options.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (auto error = ApplyOption(argument, options)) {
            return ArgumentError{std::move(*error)};
        }
    }
    return Validate(std::move(options));
}

std::string_view UsageText() {
    return kUsage;
}

}  // namespace tessary::dump
