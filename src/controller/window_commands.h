#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The window's commands and the keys that run them, written once: each front-end turns this
// table into its own shortcuts (Qt) or accelerators (Win32), and its key events into CommandKey.
namespace tessary {

enum class WindowCommand : std::uint8_t {
    Load,                  // LOAD of the panel
    Reload,                // RELOAD of the panel
    NextDifference,        // both panels to the next index whose records differ, by index
    PreviousDifference,    // ... and to the previous one
    ShowMap,               // the panel's map window
    FitMap,                // the whole map in its view again
    NextChange,            // both panels to the next changed pair of the changes view
    PreviousChange,        // ... and to the previous one
    NextListedChange,      // both panels to the next line of the change list
    PreviousListedChange,  // ... and to the previous one
    ShowChangeList,        // the change list of both panels' maps
    ShowFields,            // the fields window, over the panel that last had the focus
};
inline constexpr std::size_t kWindowCommandCount = 12;

// Where a command's key acts.
enum class CommandContext : std::uint8_t {
    // Anywhere in a panel, on that panel: each panel has its own.
    Panel,
    // In a map window's map.
    MapView,
};

// The keys the commands take, named without a toolkit.
enum class CommandKey : std::uint8_t { O, M, N, D, I, F3, F5, Home };
inline constexpr std::size_t kCommandKeyCount = 8;

struct KeyCommand {
    WindowCommand Command;
    CommandContext Context;
    CommandKey Key;
    bool Control = false;
    bool Shift = false;
};

// In the order of WindowCommand, one key each. A panel's keys act with exactly their modifiers;
// a map view looks at Shift only (MapViewCommand).
inline constexpr std::array<KeyCommand, kWindowCommandCount> kKeyCommands = {{
    {WindowCommand::Load, CommandContext::Panel, CommandKey::O, true, false},
    {WindowCommand::Reload, CommandContext::Panel, CommandKey::F5, false, false},
    {WindowCommand::NextDifference, CommandContext::Panel, CommandKey::F3, true, false},
    {WindowCommand::PreviousDifference, CommandContext::Panel, CommandKey::F3, true, true},
    {WindowCommand::ShowMap, CommandContext::Panel, CommandKey::M, true, false},
    {WindowCommand::FitMap, CommandContext::MapView, CommandKey::Home, false, false},
    {WindowCommand::NextChange, CommandContext::MapView, CommandKey::N, false, false},
    {WindowCommand::PreviousChange, CommandContext::MapView, CommandKey::N, false, true},
    {WindowCommand::NextListedChange, CommandContext::Panel, CommandKey::F3, false, false},
    {WindowCommand::PreviousListedChange, CommandContext::Panel, CommandKey::F3, false, true},
    {WindowCommand::ShowChangeList, CommandContext::Panel, CommandKey::D, true, false},
    {WindowCommand::ShowFields, CommandContext::Panel, CommandKey::I, true, false},
}};

[[nodiscard]] constexpr const KeyCommand& KeyOf(WindowCommand command) {
    return kKeyCommands.at(static_cast<std::size_t>(command));
}

// ShowMap's item in the context menu of a panel's hex boxes and header list.
inline constexpr std::string_view kShowMapItem = "Show map";
// ShowChangeList's item in the same menus.
inline constexpr std::string_view kShowChangesItem = "Show changes";
// ShowFields's item in the same menus.
inline constexpr std::string_view kShowFieldsItem = "Show fields";

// The command a key pressed in a map view runs, if any. Shift tells apart only the commands that
// share a key (N and Shift+N), and no other modifier is looked at: Home fits with Shift or Ctrl
// held, and Ctrl+N steps as N does.
[[nodiscard]] std::optional<WindowCommand> MapViewCommand(CommandKey key, bool shift);

}  // namespace tessary
