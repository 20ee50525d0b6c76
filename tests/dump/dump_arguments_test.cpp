/*
 * Feeds command lines to ParseArguments and compares the answer, a variant of DumpCommand and
 * ArgumentError, with what a table row expects. The table tests walk their rows in the same way:
 * put the words in the trace, parse them, take the alternative the row calls for, then compare its
 * members. The row types differ in which part of the command they look at. The file names in the
 * rows are just words; no test here writes such a file. The usage text is checked last, on its
 * own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dump/dump_arguments.h"

namespace tessary::dump {
namespace {

// A command line that must parse, with the mode, git flag and files it must give. The files keep
// their order, without the options and the separating --: from --diff -- -a -- remain -a and the
// second -- as names.
struct Accepted {
    // Views of string literals, which last as long as the program, so the rows can be copied into
    // a vector without dangling.
    std::vector<std::string_view> arguments;
    DumpMode mode;
    bool forGit;
    std::vector<std::string> files;
};

// The brackets keep the boundaries between words visible in a failure's trace: [folder with
// blanks/a.map] is one argument. An empty command line gives an empty text.
std::string Joined(const std::vector<std::string_view>& arguments) {
    std::string text;
    for (std::string_view argument : arguments) {
        text += "[" + std::string(argument) + "]";
    }
    return text;
}

// Options may stand before, between or after the files, up to a -- that turns the rest into names.
// A lone - is a name too, not an option. Help needs no file and outranks the mode option before
// it.
TEST(DumpArguments, AcceptedCommandLines) {
    // After --git-diff seven words are taken, or just one: git passes the path alone for a file
    // with an unresolved merge. In the row that begins with --moves, the word after --git-diff is
    // --help, and it stays a file name.
    const std::vector<Accepted> cases = {
        {{"a.map"}, DumpMode::Text, false, {"a.map"}},
        {{"--textconv", "a.map"}, DumpMode::Text, true, {"a.map"}},
        {{"a.map", "--textconv"}, DumpMode::Text, true, {"a.map"}},
        {{"--log", "a.map"}, DumpMode::Log, false, {"a.map"}},
        {{"a.map", "--log"}, DumpMode::Log, false, {"a.map"}},
        {{"--diff", "a.map", "b.map"}, DumpMode::Diff, false, {"a.map", "b.map"}},
        {{"a.map", "--diff", "b.map"}, DumpMode::Diff, false, {"a.map", "b.map"}},
        {{"--help"}, DumpMode::Help, false, {}},
        {{"-h"}, DumpMode::Help, false, {}},
        {{"--log", "--help", "x.map"}, DumpMode::Help, false, {}},
        {{"--", "-odd.map"}, DumpMode::Text, false, {"-odd.map"}},
        {{"--log", "--", "--diff"}, DumpMode::Log, false, {"--diff"}},
        {{"--diff", "--", "-a", "--"}, DumpMode::Diff, false, {"-a", "--"}},
        {{"--", "--git-diff"}, DumpMode::Text, false, {"--git-diff"}},
        {{"folder with blanks/a.map"}, DumpMode::Text, false, {"folder with blanks/a.map"}},
        {{"-"}, DumpMode::Text, false, {"-"}},
        {{"--textconv", "-"}, DumpMode::Text, true, {"-"}},
        {{"--diff", "a.map", "-"}, DumpMode::Diff, false, {"a.map", "-"}},
        {{"--check", "a.map"}, DumpMode::Check, false, {"a.map"}},
        {{"a.map", "--check", "b.map", "-"}, DumpMode::Check, false, {"a.map", "b.map", "-"}},
        {{"--svg", "a.map"}, DumpMode::Svg, false, {"a.map"}},
        {{"a.map", "--svg", "-"}, DumpMode::Svg, false, {"a.map", "-"}},
        // git's arguments follow --git-diff, whatever they look like.
        {{"--git-diff", "m.map", "/tmp/x", "abc", "100644", "m.map", "def", "100644"},
         DumpMode::GitDiff,
         false,
         {"m.map", "/tmp/x", "abc", "100644", "m.map", "def", "100644"}},
        {{"--moves", "--git-diff", "--help", "/dev/null", ".", ".", "-", "--", "100644"},
         DumpMode::GitDiff,
         false,
         {"--help", "/dev/null", ".", ".", "-", "--", "100644"}},
        {{"--git-diff", "m.map"}, DumpMode::GitDiff, false, {"m.map"}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* command = std::get_if<DumpCommand>(&parsed);
        // std::get throws when the variant holds the other alternative, but the streamed part is
        // evaluated only when the assertion fails, and then parsed holds an ArgumentError. A
        // failed ASSERT also leaves the test, so command is not followed while null and later rows
        // are not tried.
        ASSERT_NE(command, nullptr) << std::get<ArgumentError>(parsed).Message;
        EXPECT_EQ(command->Mode, c.mode);
        EXPECT_EQ(command->ForGit, c.forGit);
        EXPECT_EQ(command->Files, c.files);
    }
}

// Which field and diff switches a command line must turn on. The last two have defaults, so a row
// may stop after byIndex; a row that needs allFields must spell out listMoves as well, since the
// values are filled in order.
struct Choices {
    std::vector<std::string_view> arguments;
    bool fields;
    bool bytes;
    // What ByIndex must be, not whether --by-index was typed: --diff a.map b.map --bytes has true
    // here.
    bool byIndex;
    bool listMoves = false;
    bool allFields = false;
};

// --fields goes with the text of one file, for git too; --bytes and --by-index with --diff,
// --bytes comparing record k with record k as --by-index does; --moves with --diff matching
// records by content; --all-fields with either field diff.
TEST(DumpArguments, FieldAndDiffChoices) {
    // Rows with the same options in another order expect the same switches, so an option may not
    // depend on having met its mode first: a.map --moves b.map --diff turns on ListMoves though
    // --diff comes last.
    const std::vector<Choices> cases = {
        {{"a.map"}, false, false, false},
        {{"--fields", "a.map"}, true, false, false},
        {{"--textconv", "--fields", "a.map"}, true, false, false},
        {{"a.map", "--fields", "--textconv"}, true, false, false},
        {{"--diff", "a.map", "b.map"}, false, false, false},
        {{"--diff", "--by-index", "a.map", "b.map"}, false, false, true},
        {{"--diff", "a.map", "b.map", "--bytes"}, false, true, true},
        {{"--bytes", "--by-index", "--diff", "a.map", "b.map"}, false, true, true},
        {{"--diff", "--moves", "a.map", "b.map"}, false, false, false, true},
        {{"a.map", "--moves", "b.map", "--diff"}, false, false, false, true},
        {{"--diff", "--all-fields", "a.map", "b.map"}, false, false, false, false, true},
        {{"--all-fields", "--diff", "--by-index", "a.map", "b.map"},
         false,
         false,
         true,
         false,
         true},
    };
    for (const Choices& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* command = std::get_if<DumpCommand>(&parsed);
        ASSERT_NE(command, nullptr) << std::get<ArgumentError>(parsed).Message;
        // The five switches are compared on every row, so one that an unrelated option turns on
        // shows up too.
        EXPECT_EQ(command->Fields, c.fields);
        EXPECT_EQ(command->Bytes, c.bytes);
        EXPECT_EQ(command->ByIndex, c.byIndex);
        EXPECT_EQ(command->ListMoves, c.listMoves);
        EXPECT_EQ(command->AllFields, c.allFields);
    }
}

struct Looks {
    std::vector<std::string_view> arguments;
    // The rows name just the members their options set; the others keep RecordFilter's own
    // defaults, which {} stands for as a whole. So {.Kind = Wall} also expects First and Last as
    // they are without --records.
    RecordFilter records;
    bool stat = false;
    // Empty when --color is absent, which is told apart from an explicit Auto.
    std::optional<ColourChoice> colour;
    // Three names mark the row that must be refused; the loop tests for that count.
    std::vector<std::string> files = {"a", "b"};
};

// --kind and --records go with every mode but --log; --stat and --color with the diffs. A
// value follows its option as the next word or after '='; a bare --color means always.
TEST(DumpArguments, FiltersAndLooks) {
    // A range includes both ends: 3-7 gives First 3 and Last 7, and 12 alone gives 12 for both.
    // 100- has no end, so Last becomes the largest 32-bit integer. 0-0 is a range of one record,
    // not an empty one.
    const std::vector<Looks> cases = {
        {{"--diff", "a", "b"}, {}, false, {}, {"a", "b"}},
        {{"--kind", "wall", "a"}, {.Kind = Wall}, false, {}, {"a"}},
        {{"--fields", "--kind=sprite", "a"}, {.Kind = Sprite}, false, {}, {"a"}},
        {{"--textconv", "--records", "3-7", "a"}, {.First = 3, .Last = 7}, false, {}, {"a"}},
        {{"--diff", "--records=12", "a", "b"}, {.First = 12, .Last = 12}, false, {}, {"a", "b"}},
        {{"--diff", "a", "--records", "100-", "b"},
         {.First = 100, .Last = INT32_MAX},
         false,
         {},
         {"a", "b"}},
        {{"--diff", "--kind", "sector", "--records", "0-0", "a", "b", "--stat"},
         {.Kind = Sector, .First = 0, .Last = 0},
         true,
         {},
         {"a", "b"}},
        {{"--diff", "--color", "a", "b"}, {}, false, ColourChoice::Always, {"a", "b"}},
        {{"--diff", "--color=auto", "a", "b"}, {}, false, ColourChoice::Auto, {"a", "b"}},
        {{"--diff", "a", "b", "--color", "never"},
         {},
         false,
         ColourChoice::Always,
         {"a", "b", "never"}},
        {{"--stat", "--color=never", "--git-diff", "p"}, {}, true, ColourChoice::Never, {"p"}},
    };
    for (const Looks& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* command = std::get_if<DumpCommand>(&parsed);
        // In that row --diff a b --color never keeps a, b and never as files, three where two are
        // wanted. Its colour of Always is not compared, since continue skips the checks below.
        if (c.files.size() == 3) {
            // A bare --color takes no value, so "never" is a third file.
            ASSERT_NE(std::get_if<ArgumentError>(&parsed), nullptr);
            EXPECT_EQ(std::get<ArgumentError>(parsed).Message, "expected two map files, got 3");
            continue;
        }
        ASSERT_NE(command, nullptr) << std::get<ArgumentError>(parsed).Message;
        EXPECT_EQ(command->Records.Kind, c.records.Kind);
        EXPECT_EQ(command->Records.First, c.records.First);
        EXPECT_EQ(command->Records.Last, c.records.Last);
        EXPECT_EQ(command->Stat, c.stat);
        EXPECT_EQ(command->Colour, c.colour);
        EXPECT_EQ(command->Files, c.files);
    }
}

// A command line that must be refused, with the whole message expected: a change of wording in the
// parser needs the same change here.
struct Refused {
    std::vector<std::string_view> arguments;
    std::string message;
};

// The rows also fix which complaint comes out where more than one would fit. --records a takes a
// as its value, so the message is about the value and not about a missing file. --bytes --diff
// --moves is refused for --moves, because --bytes already means comparing by index. --bogus --help
// reports the unknown option instead of showing the help.
TEST(DumpArguments, RefusedCommandLinesSayWhy) {
    // A malformed value and one too large get the same message, as 3-x and 99999999999 do, while
    // 9-3 reads well but runs backwards and has a message of its own. For --git-diff the count is
    // of the words after it: six in the first such row, none in the second.
    const std::vector<Refused> cases = {
        {{}, "expected one map file, got 0"},
        {{"--log"}, "expected one map file, got 0"},
        {{"a.map", "b.map"}, "expected one map file, got 2"},
        {{"--diff", "a.map"}, "expected two map files, got 1"},
        {{"--diff", "a", "b", "c"}, "expected two map files, got 3"},
        {{"--bogus", "a.map"}, "unknown option '--bogus'"},
        {{"a.map", "-x"}, "unknown option '-x'"},
        {{"--log=a.map"}, "unknown option '--log=a.map'"},
        {{"--LOG", "a.map"}, "unknown option '--LOG'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--diff", "-", "-"}, "standard input (-) can be read only once"},
        {{"--log", "--diff", "a", "b"},
         "--log, --diff, --git-diff, --check and --svg cannot be combined"},
        {{"--log", "--log", "a"}, "--log given twice"},
        {{"--textconv", "--textconv", "a"}, "--textconv given twice"},
        {{"--textconv", "--log", "a"}, "--textconv goes only with the plain text of one file"},
        {{"--textconv", "--diff", "a", "b"},
         "--textconv goes only with the plain text of one file"},
        {{"--fields", "--fields", "a"}, "--fields given twice"},
        {{"--fields", "--log", "a"}, "--fields goes only with the text of one file"},
        {{"--diff", "--fields", "a", "b"},
         "--diff and --check name fields already; --fields goes with one file"},
        {{"--bytes", "a"}, "--bytes goes only with --diff or --git-diff"},
        {{"--by-index", "--log", "a"}, "--by-index goes only with --diff or --git-diff"},
        {{"--diff", "--bytes", "--bytes", "a", "b"}, "--bytes given twice"},
        {{"--diff", "--by-index", "--by-index", "a", "b"}, "--by-index given twice"},
        {{"--moves", "a"}, "--moves goes only with --diff or --git-diff"},
        {{"--diff", "--moves", "--moves", "a", "b"}, "--moves given twice"},
        {{"--all-fields", "a"}, "--all-fields goes only with --diff or --git-diff"},
        {{"--diff", "--bytes", "--all-fields", "a", "b"},
         "--bytes compares every byte already; --all-fields goes with fields"},
        {{"--diff", "--moves", "--by-index", "a", "b"},
         "--moves needs records matched by content, not compared by index"},
        {{"--bytes", "--diff", "--moves", "a", "b"},
         "--moves needs records matched by content, not compared by index"},
        {{"--git-diff", "p", "o", "h", "m", "n", "h"},
         "--git-diff takes the 7 arguments git gives a diff driver, got 6"},
        {{"--git-diff"}, "--git-diff takes the 7 arguments git gives a diff driver, got 0"},
        {{"--diff", "--git-diff", "a", "b"},
         "--log, --diff, --git-diff, --check and --svg cannot be combined"},
        {{"--fields", "--git-diff", "p", "o", "h", "m", "n", "h", "m"},
         "--diff and --check name fields already; --fields goes with one file"},
        {{"--kind", "door", "a"}, "--kind takes sector, wall or sprite (got 'door')"},
        {{"--kind=walls", "a"}, "--kind takes sector, wall or sprite (got 'walls')"},
        {{"--kind", "wall", "--kind", "sprite", "a"}, "--kind given twice"},
        {{"a", "--kind"}, "--kind needs a value"},
        {{"--records", "a"}, "--records takes FIRST-LAST, FIRST- or one INDEX, as 10-20 (got 'a')"},
        {{"--records=-5", "a"},
         "--records takes FIRST-LAST, FIRST- or one INDEX, as 10-20 (got '-5')"},
        {{"--records", "3-x", "a"},
         "--records takes FIRST-LAST, FIRST- or one INDEX, as 10-20 (got '3-x')"},
        {{"--records", "99999999999", "a"},
         "--records takes FIRST-LAST, FIRST- or one INDEX, as 10-20 (got '99999999999')"},
        {{"--records", "9-3", "a"}, "--records 9-3 holds no record: LAST is before FIRST"},
        {{"--records", "1", "--records=2", "a"}, "--records given twice"},
        {{"--log", "--kind", "wall", "a"}, "--kind and --records choose records; --log shows none"},
        {{"--log", "--records", "1-2", "a"},
         "--kind and --records choose records; --log shows none"},
        {{"--stat", "a"}, "--stat goes only with --diff or --git-diff"},
        {{"--check"}, "--check needs one or more map files"},
        {{"--check", "-", "a", "-"}, "standard input (-) can be read only once"},
        {{"--check", "--fields", "a"},
         "--diff and --check name fields already; --fields goes with one file"},
        {{"--check", "--by-index", "a"}, "--by-index goes only with --diff or --git-diff"},
        {{"--check", "--diff", "a", "b"},
         "--log, --diff, --git-diff, --check and --svg cannot be combined"},
        {{"--diff", "--stat", "--stat", "a", "b"}, "--stat given twice"},
        {{"--diff", "--stat", "--moves", "a", "b"},
         "--stat shows the summaries alone; --moves lists records"},
        {{"--color", "a"}, "--color goes only with --diff or --git-diff"},
        {{"--textconv", "--color=never", "a"}, "--color goes only with --diff or --git-diff"},
        {{"--diff", "--color=sometimes", "a", "b"},
         "--color takes auto, always or never (got 'sometimes')"},
        {{"--diff", "--color", "--color=never", "a", "b"}, "--color given twice"},
        {{"--json", "a"},
         "--json goes with --fields, --diff or --check; the plain dump is text only"},
        {{"--json", "--log", "a"},
         "--json goes with --fields, --diff or --check; --log prints the window's lines"},
        {{"--textconv", "--fields", "--json", "a"},
         "--textconv is git's text; --json goes with --fields, --diff or --check"},
        {{"--json", "--git-diff", "p", "o", "h", "m", "n", "h", "m"},
         "--json goes with --fields, --diff or --check; --git-diff writes git's text"},
        {{"--svg"}, "--svg takes one map file, or two to picture their changes, got 0"},
        {{"--svg", "a", "b", "c"},
         "--svg takes one map file, or two to picture their changes, got 3"},
        {{"--svg", "-", "-"}, "standard input (-) can be read only once"},
        {{"--svg", "--json", "a"},
         "--json goes with --fields, --diff or --check; --svg writes a picture"},
        {{"--svg", "--diff", "a", "b"},
         "--log, --diff, --git-diff, --check and --svg cannot be combined"},
        {{"--svg", "--kind", "wall", "a"},
         "--kind and --records choose lines; --svg draws every record"},
        {{"--svg", "--fields", "a"}, "--fields goes only with the text of one file"},
        {{"--svg", "--moves", "a", "b"}, "--moves goes only with --diff or --git-diff"},
        {{"--diff", "--json", "--color", "a", "b"},
         "--json is never coloured; --color=always goes with the text report"},
        {{"--diff", "--color=always", "--json", "a", "b"},
         "--json is never coloured; --color=always goes with the text report"},
        {{"--fields", "--json", "--json", "a"}, "--json given twice"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Message, c.message);
    }
}

// --json with one map's fields or with a diff in any of its forms, filters and --color=never
// or auto included (JSON is never coloured, so only "always" is refused).
TEST(DumpArguments, JsonGoesWithFieldsAndDiffs) {
    // No expected command stands beside these rows: each must parse with Json on. --stat, --bytes
    // and a map from standard input do not stand in its way.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--fields", "--json", "a.map"},
        {"a.map", "--json", "--fields", "--kind", "wall", "--records=2-"},
        {"--json", "--diff", "a.map", "b.map"},
        {"--diff", "--by-index", "--all-fields", "--json", "a.map", "b.map"},
        {"--diff", "--bytes", "--stat", "--json", "a.map", "b.map"},
        {"--diff", "--moves", "--json", "--color=never", "a.map", "b.map"},
        {"--diff", "--json", "--color=auto", "a.map", "-"},
    };
    for (const std::vector<std::string_view>& arguments : cases) {
        SCOPED_TRACE(Joined(arguments));
        const ParsedArguments parsed = ParseArguments(arguments);
        const auto* command = std::get_if<DumpCommand>(&parsed);
        ASSERT_NE(command, nullptr) << std::get<ArgumentError>(parsed).Message;
        EXPECT_TRUE(command->Json);
        EXPECT_TRUE(command->Fields || command->Mode == DumpMode::Diff);
    }
    // The counter-check: without --json the flag stays false, so a parser that left it on would
    // not pass.
    const ParsedArguments plain = ParseArguments(std::vector<std::string_view>{"--fields", "a"});
    EXPECT_FALSE(std::get<DumpCommand>(plain).Json);
}

// Looks for each listed word anywhere in the text, so the order and wording around them may change
// while the words themselves, and the opening, must stay.
TEST(DumpArguments, UsageNamesEveryOption) {
    const std::string_view usage = UsageText();
    EXPECT_TRUE(usage.starts_with("usage: tessary-dump"));
    for (const char* option :
         {"--textconv", "--fields", "--log", "--diff", "--moves", "--by-index", "--bytes",
          "--all-fields", "--stat", "--color", "--git-diff", "--kind", "--records", "--json",
          "--svg", "--help", "-h", "--", "Exit status"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string_view::npos);
    }
    // The program prints this text just as it is, so the final line end has to be part of it;
    // DumpProgram.HelpAndArgumentErrors compares the two in full.
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace tessary::dump
