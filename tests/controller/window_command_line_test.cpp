// The window's command line, "tessary [A.map [B.map]]", as both windows read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "controller/window_command_line.h"
#include "mapfile/utf8_path.h"
#include "tessary_version.h"

namespace {

using tessary::PathFromUtf8;
using tessary::Utf8FromPath;
using tessary::WindowCommandLineAnswer;
using tessary::WindowCommandLineError;
using tessary::WindowStartFiles;

// A file name in the current folder, as the open dialog would give it: absolute and normal.
std::string InCurrentFolder(const std::string& name) {
    // Joining an absolute name to the current folder gives the absolute name alone.
    // lexically_normal works on the text of the path, so the file and its folders need not exist.
    return Utf8FromPath((std::filesystem::current_path() / PathFromUtf8(name)).lexically_normal());
}

TEST(WindowCommandLine, FilesBecomeAbsoluteAsTheDialogGivesThem) {
    const std::string absolute = InCurrentFolder("elsewhere/e1m1.map");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
    };
    // In "./sub/../b.map" the dot goes and "sub/.." cancels out, which leaves b.map in the current
    // folder. No arguments at all is no error but an empty list.
    const Case cases[] = {
        {{}, {}},
        {{"a.map"}, {InCurrentFolder("a.map")}},
        {{absolute}, {absolute}},
        {{"./sub/../b.map", "c.map"}, {InCurrentFolder("b.map"), InCurrentFolder("c.map")}},
        {{"карта.map", "niveau é.map"},
         {InCurrentFolder("карта.map"), InCurrentFolder("niveau é.map")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto result = WindowStartFiles(c.arguments);
        // The streamed part runs only when the assertion fails; with a list of files in the
        // variant, std::get for the error would throw.
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(result))
            << std::get<WindowCommandLineError>(result).Message;
        EXPECT_EQ(std::get<std::vector<std::string>>(result), c.files);
    }
}

TEST(WindowCommandLine, MoreThanTwoFilesOrAnOptionAreRefusedWithTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // WindowStartFiles knows no options, so even --help is refused here; answering it is the work
    // of WindowCommandLineAnswer. A lone "-" counts as an option, not as a file name.
    const Case cases[] = {
        {{"a.map", "b.map", "c.map"}, "tessary: one map for each panel, at most two (got 3)"},
        {{"--help"}, "tessary: unknown option '--help'"},
        {{"a.map", "-"}, "tessary: unknown option '-'"},
        {{""}, "tessary: an empty file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto result = WindowStartFiles(c.arguments);
        ASSERT_TRUE(std::holds_alternative<WindowCommandLineError>(result));
        EXPECT_EQ(std::get<WindowCommandLineError>(result).Message,
                  c.message + "\nusage: tessary [A.map [B.map]]");
    }
}

// --help and --version are answered, wherever they stand and whatever else is given, the first of
// them winning; without them there is nothing to answer and the files are read.
TEST(WindowCommandLine, HelpAndVersionAreAnsweredBeforeTheFiles) {
    const std::string version = "tessary " + std::string(tessary::kVersion) + "\n";
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> firstLine;
    };
    // An empty firstLine means that no answer is expected. Three files, too many for
    // WindowStartFiles, do not keep --help from being answered. Options have to match whole:
    // --helpful and --versions only begin like known ones and get no answer. The version loses its
    // newline here because the comparison stops before the first one.
    const Case cases[] = {
        {{"--help"}, "usage: tessary [A.map [B.map]]"},
        {{"-h"}, "usage: tessary [A.map [B.map]]"},
        {{"a.map", "b.map", "c.map", "--help"}, "usage: tessary [A.map [B.map]]"},
        {{"--help", "--version"}, "usage: tessary [A.map [B.map]]"},
        {{"--version"}, version.substr(0, version.size() - 1)},
        {{"a.map", "--version", "-h"}, version.substr(0, version.size() - 1)},
        {{}, std::nullopt},
        {{"a.map", "b.map"}, std::nullopt},
        {{"--helpful"}, std::nullopt},
        {{"-x", "--versions"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const std::optional<std::string> answer = WindowCommandLineAnswer(c.arguments);
        // Stops the test on a mismatch, so that c.firstLine is never dereferenced while empty
        // below.
        ASSERT_EQ(answer.has_value(), c.firstLine.has_value());
        if (answer.has_value()) {
            EXPECT_EQ(answer->substr(0, answer->find('\n')), *c.firstLine);
            EXPECT_TRUE(answer->ends_with('\n'));
        }
    }
    const std::string help = *WindowCommandLineAnswer(std::vector<std::string>{"--help"});
    // The line break and indent before the option and the blank after it tie the match to the
    // start of a line of its own in the help; a mention inside a sentence would not do.
    for (const char* option : {"\n  --help, -h ", "\n  --version "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The table looks at the first line and the final newline; this compares the whole text, so a
    // second line after the version would fail.
    EXPECT_EQ(*WindowCommandLineAnswer(std::vector<std::string>{"--version"}), version);
}

}  // namespace
