// The window's commands and their keys, as both windows take them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

#include "controller/window_commands.h"

namespace tessary {
namespace {

// insert reports false in its second member when the set already holds an equal tuple, so a key
// bound twice with the same context, Control and Shift fails at its second entry. The same key may
// still serve two contexts.
TEST(WindowCommands, NoKeyRunsTwoCommandsInOneContext) {
    std::set<std::tuple<CommandContext, CommandKey, bool, bool>> taken;
    for (const KeyCommand& key : kKeyCommands) {
        SCOPED_TRACE(static_cast<int>(key.Command));
        EXPECT_TRUE(taken.insert({key.Context, key.Key, key.Control, key.Shift}).second);
    }
}

TEST(WindowCommands, AMapViewLooksAtShiftOnlyBetweenCommandsThatShareAKey) {
    struct Case {
        CommandKey key;
        bool shift;
        std::optional<WindowCommand> command;
    };
    // Home belongs to one command in a map view, so Shift changes nothing. N belongs to two, and
    // there Shift picks: without it the next change, with it the previous one.
    const Case cases[] = {
        {CommandKey::Home, false, WindowCommand::FitMap},
        {CommandKey::Home, true, WindowCommand::FitMap},
        {CommandKey::N, false, WindowCommand::NextChange},
        {CommandKey::N, true, WindowCommand::PreviousChange},
        // A panel's keys do nothing in a map view.
        {CommandKey::O, false, std::nullopt},
        {CommandKey::M, false, std::nullopt},
        {CommandKey::F3, false, std::nullopt},
        {CommandKey::F3, true, std::nullopt},
        {CommandKey::F5, false, std::nullopt},
        {CommandKey::I, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << (c.shift ? " shift" : ""));
        EXPECT_EQ(MapViewCommand(c.key, c.shift), c.command);
    }
}

}  // namespace
}  // namespace tessary
