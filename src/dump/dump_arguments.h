#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "check/finding.h"
#include "diff/record_filter.h"
#include "query/record_query.h"

namespace tessary::dump {

enum class DumpMode {
    Help,     // print the usage
    Version,  // print the version
    Text,     // one map as text
    Log,      // the window's log lines for a load of one map
    Diff,     // two maps compared record by record
    GitDiff,  // the same for git, as a diff driver's command: git's arguments in Files
    Check,    // the faults of one or more maps
    Svg,      // one map, or the changes between two, as an SVG picture
    Merge,    // two sides' edits of a base map combined into one map file
};

// --color: whether a diff is coloured.
enum class ColourChoice : std::uint8_t {
    Auto,  // when the output is a terminal
    Always,
    Never,
};

// The values --severity takes, each the least severity --check prints.
inline constexpr std::array<std::pair<std::string_view, check::Severity>, 3> kSeverityChoices = {{
    {"error", check::Severity::Error},
    {"warning", check::Severity::Warning},
    {"note", check::Severity::Note},
}};

// The values --color takes and the choice each stands for.
inline constexpr std::array<std::pair<std::string_view, ColourChoice>, 3> kColourChoices = {{
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
}};

struct DumpCommand {
    DumpMode Mode = DumpMode::Text;
    // --textconv: the text is for git, which drops the whole diff when its converter fails,
    // so any content that can be shown exits 0.
    bool ForGit = false;
    // --fields: each record as its named fields rather than its bytes.
    bool Fields = false;
    // --diff --bytes: the differing byte offsets of record k of A and record k of B, as the
    // diff printed before it named fields (kept for scripts).
    bool Bytes = false;
    // --diff --by-index: record k of A against record k of B, as the window compares them.
    // Without it (and without --bytes) each record is compared with its counterpart matched
    // by content.
    bool ByIndex = false;
    // --diff --moves: list the records that only moved, not just count them.
    bool ListMoves = false;
    // --diff --all-fields: compare the fields the game rewrites on load too (a sprite's index,
    // an extra record's reference and busy), which the diffs leave out by default.
    bool AllFields = false;
    // --json: JSON Lines, one object per line, instead of text; with --fields or --diff.
    bool Json = false;
    // --kind, --records, --where: the records whose lines are shown.
    RecordFilter Records;
    // --where as given, and its query, which Records.Where points at.
    std::optional<std::string> WhereText;
    std::shared_ptr<const query::RecordQuery> Query;
    // --names: --fields and the field diffs name what values mean beside them.
    bool Names = false;
    // --diff --stat: each kind's summary line alone.
    bool Stat = false;
    // --check --severity: the least severity printed; notes, which the game rewrites or ignores,
    // are only counted unless asked for.
    check::Severity LeastSeverity = check::Severity::Warning;
    // --color; empty when not given, which colours as Auto does.
    std::optional<ColourChoice> Colour;
    // -o: the file --merge writes; empty when not given.
    std::string Output;
    std::vector<std::string> Files;
};

struct ArgumentError {
    std::string Message;
    // Lines shown under the message: the --where text with a caret under the place it goes
    // wrong.
    std::vector<std::string> Context{};
};

using ParsedArguments = std::variant<DumpCommand, ArgumentError>;

// Parses the arguments that follow the program name. Options may stand before or after the
// files; "--" ends them, so that a file name may start with '-'. "--git-diff" ends them too:
// what follows are git's arguments, whatever they look like.
[[nodiscard]] ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

// The text --help prints.
[[nodiscard]] std::string_view UsageText();

}  // namespace tessary::dump
