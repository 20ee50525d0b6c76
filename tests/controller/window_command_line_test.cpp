// The window's command line, "tessary [A.map [B.map]]", as both windows read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "controller/window_command_line.h"
#include "mapfile/utf8_path.h"

namespace {

using tessary::PathFromUtf8;
using tessary::Utf8FromPath;
using tessary::WindowCommandLineError;
using tessary::WindowStartFiles;

// A file name in the current folder, as the open dialog would give it: absolute and normal.
std::string InCurrentFolder(const std::string& name) {
    return Utf8FromPath((std::filesystem::current_path() / PathFromUtf8(name)).lexically_normal());
}

TEST(WindowCommandLine, FilesBecomeAbsoluteAsTheDialogGivesThem) {
    const std::string absolute = InCurrentFolder("elsewhere/e1m1.map");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
    };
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

}  // namespace
