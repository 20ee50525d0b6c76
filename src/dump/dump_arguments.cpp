/*
 * Turns tessary-dump's command line into a DumpCommand or an ArgumentError, and lays out the text
 * --help prints. ParseArguments walks the arguments once: plain words become files, and options go
 * through two tables or the mode chain in ApplyOption, each writing into the same command. What
 * depends on several options together waits until the walk is over, as options may come in any
 * order. Validate then checks the combination and the number of files, and parses --where last,
 * when the kind is settled. The first error found ends the work, so one run reports one mistake.
 */
#include "dump/dump_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "dump/option_help.h"
#include "query/query_parser.h"

namespace tessary::dump {

namespace {

// The options that switch a choice on.
struct Switch {
    std::string_view option;
    // A pointer to member, so that one loop in ApplyOption can test and set whichever bool the row
    // names.
    bool DumpCommand::*flag;
};

// The size must equal the number of rows. One too large still compiles, and leaves entries with an
// empty name and a null member pointer.
constexpr std::array<Switch, 9> kSwitches = {{
    {"--textconv", &DumpCommand::ForGit},
    {"--fields", &DumpCommand::Fields},
    {"--bytes", &DumpCommand::Bytes},
    {"--by-index", &DumpCommand::ByIndex},
    {"--moves", &DumpCommand::ListMoves},
    {"--all-fields", &DumpCommand::AllFields},
    {"--stat", &DumpCommand::Stat},
    {"--json", &DumpCommand::Json},
    {"--names", &DumpCommand::Names},
}};

bool IsHelp(std::string_view option) {
    return option == "--help" || option == "-h";
}

// Reads a whole text as a decimal index from 0 to INT32_MAX. from_chars stops at the first
// character that is no digit, so "12x" converts but leaves stop short of end and is refused, as
// are an empty text, a negative number and one too large for 32 bits.
std::optional<std::int32_t> IndexNumber(std::string_view text) {
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// --records FIRST-LAST, FIRST- (to the end) or INDEX.
std::optional<std::string> ApplyRecords(std::string_view value, DumpCommand& command) {
    // Splits at the first dash. "10-20" gives 10 and 20; "10-" gives 10 and INT32_MAX; "10" has no
    // dash, so substr takes it all and last stays equal to first. "-5" has nothing before its
    // dash, so first is empty and the value is refused.
    const std::size_t dash = value.find('-');
    const std::optional<std::int32_t> first = IndexNumber(value.substr(0, dash));
    std::optional<std::int32_t> last = first;
    if (dash != std::string_view::npos) {
        const std::string_view tail = value.substr(dash + 1);
        last = tail.empty() ? std::optional<std::int32_t>(INT32_MAX) : IndexNumber(tail);
    }
    if (!first.has_value() || !last.has_value()) {
        return "--records takes FIRST-LAST, FIRST- or one INDEX, as 10-20 (got '" +
               std::string(value) + "')";
    }
    if (*last < *first) {
        return "--records " + std::string(value) + " holds no record: LAST is before FIRST";
    }
    // Both ends are stored only once they are known to be good, and Last belongs to the range: a
    // single index such as 10 is stored as 10 and 10.
    command.Records.First = *first;
    command.Records.Last = *last;
    return std::nullopt;
}

std::optional<std::string> ApplyKind(std::string_view value, DumpCommand& command) {
    for (const ObjectKind kind : kAllKinds) {
        if (value == KindName(kind)) {
            command.Records.Kind = kind;
            return std::nullopt;
        }
    }
    return "--kind takes sector, wall or sprite (got '" + std::string(value) + "')";
}

std::optional<std::string> ApplyColour(std::string_view value, DumpCommand& command) {
    for (const auto& [name, choice] : kColourChoices) {
        if (value == name) {
            // Setting this at all marks --color as given, whatever the choice. Validate tests
            // has_value(), so even --color=auto is refused outside the two diff modes.
            command.Colour = choice;
            return std::nullopt;
        }
    }
    return "--color takes auto, always or never (got '" + std::string(value) + "')";
}

std::optional<std::string> ApplySeverity(std::string_view value, DumpCommand& command) {
    for (const auto& [name, severity] : kSeverityChoices) {
        if (value == name) {
            command.LeastSeverity = severity;
            return std::nullopt;
        }
    }
    return "--severity takes error, warning or note (got '" + std::string(value) + "')";
}

std::optional<std::string> ApplyOutput(std::string_view value, DumpCommand& command) {
    // Validate takes an empty Output to mean that -o was not given, so an empty name, as from
    // "-o=", has to be stopped here.
    if (value.empty()) {
        return std::string("-o needs a file name");
    }
    command.Output = value;
    return std::nullopt;
}

// --where EXPR: kept as text until --kind, which may follow it, says which kinds it is about.
std::optional<std::string> ApplyWhere(std::string_view value, DumpCommand& command) {
    command.WhereText = std::string(value);
    return std::nullopt;
}

// The options that take a value, as "--kind wall" or "--kind=wall".
struct ValueOption {
    std::string_view option;
    // Returns an error message, or nullopt once the value is stored in command.
    std::optional<std::string> (*apply)(std::string_view value, DumpCommand& command);
    // The value a bare option stands for, as git's --color means always; empty when the value
    // must be given.
    std::string_view bare;
};

// ParseArguments searches this table before it tries ApplyOption, so a name listed here never
// reaches the switches or the modes. The size must match the rows, as in kSwitches.
constexpr std::array<ValueOption, 6> kValueOptions = {{
    {"--kind", &ApplyKind, ""},
    {"--records", &ApplyRecords, ""},
    {"--where", &ApplyWhere, ""},
    {"--color", &ApplyColour, "always"},
    {"--severity", &ApplySeverity, ""},
    {"-o", &ApplyOutput, ""},
}};

// Applies one option to command; an error message when the option is unknown or repeated.
// Plain text has no option of its own, so a command still in that mode has been given none.
std::optional<std::string> ApplyOption(std::string_view option, DumpCommand& command) {
    // The match is on the whole argument. "--stat=3" equals no row and no mode below, and ends as
    // an unknown option quoted in full.
    for (const Switch& choice : kSwitches) {
        if (option == choice.option) {
            // A reference, so that setting it below changes the command itself. A flag that is
            // already true can only come from an earlier use of the same option.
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
    } else if (option == "--git-diff") {
        mode = DumpMode::GitDiff;
    } else if (option == "--check") {
        mode = DumpMode::Check;
    } else if (option == "--svg") {
        mode = DumpMode::Svg;
    } else if (option == "--merge") {
        mode = DumpMode::Merge;
    }
    if (!mode.has_value()) {
        return "unknown option '" + std::string(option) + "'";
    }
    // A command holds one mode, so a second mode option is an error even when it repeats the
    // first. The comparison only chooses the message: "--diff --diff" is "given twice", while
    // "--log --diff" cannot be combined.
    if (command.Mode != DumpMode::Text) {
        return command.Mode == mode
                   ? std::string(option) + " given twice"
                   : std::string("--log, --diff, --git-diff, --check and --svg cannot be combined");
    }
    command.Mode = *mode;
    return std::nullopt;
}

bool GoesWithDiffs(DumpMode mode) {
    return mode == DumpMode::Diff || mode == DumpMode::GitDiff;
}

// git runs a diff driver with one argument for an unmerged path, seven for a change, and nine
// for a rename or copy (the new path and git's description of it added).
bool GitGivesThisMany(std::size_t count) {
    return count == 1 || count == 7 || count == 9;
}

// Why --json cannot go with the other options given, if it cannot: only --fields, --diff and
// --check write JSON, and JSON is never coloured.
std::optional<std::string> JsonError(const DumpCommand& command) {
    if (!command.Json) {
        return std::nullopt;
    }
    if (command.ForGit) {
        return "--textconv is git's text; --json goes with --fields, --diff or --check";
    }
    // Written without a default, so that a compiler that warns about unhandled enumerators points
    // here when a mode is added. Help and Version are listed for that alone: ParseArguments
    // answers them before Validate runs.
    switch (command.Mode) {
        case DumpMode::Text:
            if (!command.Fields) {
                return "--json goes with --fields, --diff or --check; the plain dump is text only";
            }
            break;
        case DumpMode::Log:
            return "--json goes with --fields, --diff or --check; --log prints the window's lines";
        case DumpMode::GitDiff:
            return "--json goes with --fields, --diff or --check; --git-diff writes git's text";
        case DumpMode::Svg:
            return "--json goes with --fields, --diff or --check; --svg writes a picture";
        case DumpMode::Help:
        case DumpMode::Version:
        case DumpMode::Diff:
        case DumpMode::Check:
        case DumpMode::Merge:
            break;
    }
    // An absent Colour compares unequal to Always, so only an explicit or bare --color is refused
    // here; auto and never go with --json.
    if (command.Colour == ColourChoice::Always) {
        return "--json is never coloured; --color=always goes with the text report";
    }
    return std::nullopt;
}

// Parses --where's text as a query about the kinds --kind chooses into command.Records, or
// gives the error with the text and a caret under the place it goes wrong.
std::optional<ArgumentError> ApplyQuery(DumpCommand& command) {
    const std::string& text = *command.WhereText;
    // The span below may point at this local, so it has to stay alive until ParseQuery returns.
    // NoKind means --kind was not given, and the query is then parsed against all kinds.
    const ObjectKind chosen = command.Records.Kind;
    const std::span<const ObjectKind> kinds = chosen == NoKind
                                                  ? std::span<const ObjectKind>(kAllKinds)
                                                  : std::span<const ObjectKind>(&chosen, 1);
    query::ParsedQuery parsed = query::ParseQuery(text, kinds);
    if (const auto* error = std::get_if<query::QueryError>(&parsed)) {
        // The detail lines indent the text by two spaces, so the caret needs the same two. With
        // column 4 it follows six spaces and stands under text[4], which makes the column an
        // offset from 0.
        return ArgumentError{
            "--where: column " + std::to_string(error->column) + ": " + error->message,
            {"  " + text, std::string(static_cast<std::size_t>(error->column) + 2, ' ') + "^"}};
    }
    command.Query =
        std::make_shared<const query::RecordQuery>(std::get<query::RecordQuery>(std::move(parsed)));
    // Where is a plain pointer into the object Query owns. Copying or moving the command keeps it
    // valid, as the shared pointer still owns the same object; replacing Query without setting
    // Where again would leave it dangling.
    command.Records.Where = command.Query.get();
    return std::nullopt;
}

// Whether the options given go together and with the number of files.
ParsedArguments Validate(DumpCommand command, bool filtered) {
    // The order of the checks decides which message is shown when several apply: options against
    // the mode, then against one another, then the files. Later checks also lean on earlier ones:
    // past the first two, --textconv and --fields imply plain text.
    const DumpMode mode = command.Mode;
    if (command.ForGit && mode != DumpMode::Text) {
        return ArgumentError{"--textconv goes only with the plain text of one file"};
    }
    if (command.Fields && mode != DumpMode::Text) {
        return ArgumentError{GoesWithDiffs(mode) || mode == DumpMode::Check
                                 ? "--diff and --check name fields already; --fields goes with "
                                   "one file"
                                 : "--fields goes only with the text of one file"};
    }
    if ((command.Bytes || command.ByIndex || command.ListMoves || command.AllFields ||
         command.Stat || command.Colour.has_value()) &&
        !GoesWithDiffs(mode)) {
        // Names the first offending option in the order of the condition above. The last branch
        // can be --color without a test, because one of the six is known to be set. An option
        // added to the condition needs a branch here too, or it is reported as --color.
        const char* option = command.Bytes       ? "--bytes"
                             : command.ByIndex   ? "--by-index"
                             : command.ListMoves ? "--moves"
                             : command.AllFields ? "--all-fields"
                             : command.Stat      ? "--stat"
                                                 : "--color";
        return ArgumentError{std::string(option) + " goes only with --diff or --git-diff"};
    }
    if (filtered && mode == DumpMode::Log) {
        return ArgumentError{"--kind and --records choose records; --log shows none"};
    }
    if (filtered && mode == DumpMode::Svg) {
        return ArgumentError{"--kind and --records choose lines; --svg draws every record"};
    }
    if (command.WhereText.has_value() && (mode == DumpMode::Log || mode == DumpMode::Svg)) {
        return ArgumentError{mode == DumpMode::Log
                                 ? "--where chooses records; --log shows none"
                                 : "--where chooses lines; --svg draws every record"};
    }
    if (command.Names &&
        (command.Json || command.Bytes || !(command.Fields || GoesWithDiffs(mode)))) {
        return ArgumentError{"--names goes with the text of --fields or of a field diff"};
    }
    if (command.AllFields && command.Bytes) {
        return ArgumentError{"--bytes compares every byte already; --all-fields goes with fields"};
    }
    // Both flags are tested because --bytes sets ByIndex only at the end of this function.
    if (command.ListMoves && (command.Bytes || command.ByIndex)) {
        return ArgumentError{"--moves needs records matched by content, not compared by index"};
    }
    if (command.ListMoves && command.Stat) {
        return ArgumentError{"--stat shows the summaries alone; --moves lists records"};
    }
    if (auto error = JsonError(command)) {
        return ArgumentError{std::move(*error)};
    }
    if (!command.Output.empty() && mode != DumpMode::Merge) {
        return ArgumentError{"-o names the file --merge writes; it goes only with --merge"};
    }
    if (mode == DumpMode::GitDiff) {
        if (!GitGivesThisMany(command.Files.size())) {
            return ArgumentError{"--git-diff takes the 7 arguments git gives a diff driver, got " +
                                 std::to_string(command.Files.size())};
        }
    } else if (mode == DumpMode::Check) {
        if (command.Files.empty()) {
            return ArgumentError{"--check needs one or more map files"};
        }
        // A "-" given after "--" is stored the same way, so it counts as standard input here too.
        if (std::ranges::count(command.Files, "-") > 1) {
            return ArgumentError{"standard input (-) can be read only once"};
        }
    } else if (mode == DumpMode::Merge) {
        if (filtered) {
            return ArgumentError{"--kind and --records choose lines; --merge merges every record"};
        }
        if (command.Files.size() != 3) {
            return ArgumentError{"--merge takes three map files, BASE OURS THEIRS, got " +
                                 std::to_string(command.Files.size())};
        }
        if (std::ranges::count(command.Files, "-") > 0) {
            return ArgumentError{"--merge reads files, not standard input (-)"};
        }
        if (command.Output.empty()) {
            return ArgumentError{"--merge needs -o OUT, the file it writes"};
        }
    } else if (mode == DumpMode::Svg) {
        if (std::ranges::count(command.Files, "-") > 1) {
            return ArgumentError{"standard input (-) can be read only once"};
        }
        if (command.Files.empty() || command.Files.size() > 2) {
            return ArgumentError{"--svg takes one map file, or two to picture their changes, got " +
                                 std::to_string(command.Files.size())};
        }
    } else {
        if (std::ranges::count(command.Files, "-") > 1) {
            return ArgumentError{"standard input (-) can be read only once"};
        }
        // Plain text, --log and --diff end up in this branch; only --diff takes a pair.
        const std::size_t wanted = mode == DumpMode::Diff ? 2 : 1;
        if (command.Files.size() != wanted) {
            const std::string expected = wanted == 2 ? "two map files" : "one map file";
            return ArgumentError{"expected " + expected + ", got " +
                                 std::to_string(command.Files.size())};
        }
    }
    // Left until last, so a wrong option or file count is reported before a mistake in the query.
    if (command.WhereText.has_value()) {
        if (auto error = ApplyQuery(command)) {
            return std::move(*error);
        }
    }
    // --bytes compares record k with record k too, only naming offsets instead of fields.
    command.ByIndex = command.ByIndex || command.Bytes;
    return command;
}

}  // namespace

// Each turn of the loop takes one argument, or two when an option's value is the next word. An
// unknown option, a repeated one or a bad value returns at once, so what follows it is not looked
// at.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    DumpCommand command;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::vector<std::string_view> valuesGiven;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // A lone "-" is standard input.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            command.Files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only noted, and the walk goes on: a wrong option later on the line still gives its own
        // error.
        if (IsHelp(argument)) {
            help = true;
            continue;
        }
        if (argument == "--version") {
            version = true;
            continue;
        }
        // The part before '=', or the whole argument when there is none, as find then returns
        // npos. "--kind=wall" and "--kind" both give "--kind".
        const std::string_view name = argument.substr(0, argument.find('='));
        const auto valued = std::ranges::find(kValueOptions, name, &ValueOption::option);
        if (valued == kValueOptions.end()) {
            if (auto error = ApplyOption(argument, command)) {
                return ArgumentError{std::move(*error)};
            }
            // git's own arguments follow --git-diff, and one may start with a dash. From here on
            // every argument is a file, so options meant for the diff have to stand before
            // --git-diff.
            optionsEnded = optionsEnded || command.Mode == DumpMode::GitDiff;
            continue;
        }
        if (std::ranges::count(valuesGiven, name) > 0) {
            return ArgumentError{std::string(name) + " given twice"};
        }
        valuesGiven.push_back(name);
        std::string_view value = valued->bare;
        // An '=' always decides, even with nothing after it: "--color=" passes an empty value,
        // which ApplyColour refuses. Without one, a bare value is used and the next word is left
        // alone, so in "--color never" the word never becomes a file. Otherwise the next argument
        // is taken whatever it looks like, dash included, and the increment keeps the loop from
        // reading it again.
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (value.empty()) {
            if (at + 1 == arguments.size()) {
                return ArgumentError{std::string(name) + " needs a value"};
            }
            value = arguments[++at];
        }
        if (auto error = valued->apply(value, command)) {
            return ArgumentError{std::move(*error)};
        }
    }
    // --help wins over everything else given with it, and --version over all but --help.
    if (help || version) {
        // A fresh command, so nothing else from the line reaches the caller. Validate is skipped,
        // and --help needs no files.
        DumpCommand answerOnly;
        answerOnly.Mode = help ? DumpMode::Help : DumpMode::Version;
        return answerOnly;
    }
    // Checked here because the command holds only the severity itself, not whether it was given;
    // valuesGiven still knows.
    if (std::ranges::count(valuesGiven, "--severity") > 0 && command.Mode != DumpMode::Check) {
        return ArgumentError{"--severity goes only with --check"};
    }
    // --where is not counted, as Validate sees it through WhereText and has messages of its own
    // for it.
    const bool filtered =
        std::ranges::count(valuesGiven, "--kind") + std::ranges::count(valuesGiven, "--records") >
        0;
    return Validate(std::move(command), filtered);
}

std::string_view UsageText() {
    // Built on the first call and kept until the program ends, so the returned view stays valid.
    static const std::string usageText = [] {
        const UsageParts& usage = Usage();
        // The column where an option's text starts, and the width of the list's left column.
        constexpr std::size_t kTextColumn = 21;
        std::string out;
        for (const std::string_view line : usage.Synopsis) {
            // The seven spaces are as wide as "usage: ", which lines up the later forms under the
            // first.
            out.append(out.empty() ? "usage: " : "       ").append(line).append("\n");
        }
        out.append("\n").append(usage.Summary).append("\n\n");
        for (const auto& [term, text] : usage.Options) {
            std::string left = "  " + std::string(term);
            // Pads a short term to column 21, and a longer one by a single space: 13 characters
            // become 21, but 25 become 26. The text then starts further right on that line alone,
            // never touching the term.
            left.resize(std::max(kTextColumn, left.size() + 1), ' ');
            out.append(left);
            for (const char c : text) {
                out.push_back(c);
                // Line breaks inside an option's text are followed by the indent, so its later
                // lines start in the text column.
                if (c == '\n') {
                    out.append(kTextColumn, ' ');
                }
            }
            out.append("\n");
        }
        out.append("\n").append(usage.Files).append("\n\nExit status: ");
        out.append(usage.ExitStatus).append("\n");
        return out;
    }();
    return usageText;
}

}  // namespace tessary::dump
