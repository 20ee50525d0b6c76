#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "dump/dump_arguments.h"

namespace tessary::dump {
namespace {

struct Accepted {
    std::vector<std::string_view> arguments;
    DumpMode mode;
    bool forGit;
    std::vector<std::string> files;
};

std::string Joined(const std::vector<std::string_view>& arguments) {
    std::string text;
    for (std::string_view argument : arguments) {
        text += "[" + std::string(argument) + "]";
    }
    return text;
}

TEST(DumpArguments, AcceptedCommandLines) {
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
        {{"folder with blanks/a.map"}, DumpMode::Text, false, {"folder with blanks/a.map"}},
        {{"-"}, DumpMode::Text, false, {"-"}},
        {{"--textconv", "-"}, DumpMode::Text, true, {"-"}},
        {{"--diff", "a.map", "-"}, DumpMode::Diff, false, {"a.map", "-"}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* command = std::get_if<DumpCommand>(&parsed);
        ASSERT_NE(command, nullptr) << std::get<ArgumentError>(parsed).Message;
        EXPECT_EQ(command->Mode, c.mode);
        EXPECT_EQ(command->ForGit, c.forGit);
        EXPECT_EQ(command->Files, c.files);
    }
}

struct Choices {
    std::vector<std::string_view> arguments;
    bool fields;
    bool bytes;
    bool byIndex;
    bool listMoves = false;
    bool allFields = false;
};

// --fields goes with the text of one file, for git too; --bytes and --by-index with --diff,
// --bytes comparing record k with record k as --by-index does; --moves with --diff matching
// records by content; --all-fields with either field diff.
TEST(DumpArguments, FieldAndDiffChoices) {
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
        EXPECT_EQ(command->Fields, c.fields);
        EXPECT_EQ(command->Bytes, c.bytes);
        EXPECT_EQ(command->ByIndex, c.byIndex);
        EXPECT_EQ(command->ListMoves, c.listMoves);
        EXPECT_EQ(command->AllFields, c.allFields);
    }
}

struct Refused {
    std::vector<std::string_view> arguments;
    std::string message;
};

TEST(DumpArguments, RefusedCommandLinesSayWhy) {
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
        {{"--log", "--diff", "a", "b"}, "--log and --diff cannot be combined"},
        {{"--log", "--log", "a"}, "--log given twice"},
        {{"--textconv", "--textconv", "a"}, "--textconv given twice"},
        {{"--textconv", "--log", "a"}, "--textconv goes only with the plain text of one file"},
        {{"--textconv", "--diff", "a", "b"},
         "--textconv goes only with the plain text of one file"},
        {{"--fields", "--fields", "a"}, "--fields given twice"},
        {{"--fields", "--log", "a"}, "--fields goes only with the text of one file"},
        {{"--diff", "--fields", "a", "b"},
         "--diff names fields already; --fields goes with one file"},
        {{"--bytes", "a"}, "--bytes goes only with --diff"},
        {{"--by-index", "--log", "a"}, "--by-index goes only with --diff"},
        {{"--diff", "--bytes", "--bytes", "a", "b"}, "--bytes given twice"},
        {{"--diff", "--by-index", "--by-index", "a", "b"}, "--by-index given twice"},
        {{"--moves", "a"}, "--moves goes only with --diff"},
        {{"--diff", "--moves", "--moves", "a", "b"}, "--moves given twice"},
        {{"--all-fields", "a"}, "--all-fields goes only with --diff"},
        {{"--diff", "--bytes", "--all-fields", "a", "b"},
         "--bytes compares every byte already; --all-fields goes with fields"},
        {{"--diff", "--moves", "--by-index", "a", "b"},
         "--moves needs records matched by content, not compared by index"},
        {{"--bytes", "--diff", "--moves", "a", "b"},
         "--moves needs records matched by content, not compared by index"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedArguments parsed = ParseArguments(c.arguments);
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Message, c.message);
    }
}

TEST(DumpArguments, UsageNamesEveryOption) {
    const std::string_view usage = UsageText();
    EXPECT_TRUE(usage.starts_with("usage: tessary-dump"));
    for (const char* option : {"--textconv", "--fields", "--log", "--diff", "--moves", "--by-index",
                               "--bytes", "--all-fields", "--help", "-h", "--", "Exit status"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string_view::npos);
    }
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace tessary::dump
