/*
 * Translates between the program's key commands and Win32's codes. CreatePanelKeys turns the panel
 * commands into an accelerator table, and CommandOfId turns the id such a key sends back into its
 * command. Both use IdOf, and both directions of key lookup use one table, so they cannot
 * disagree.
 */
#include "win32/command_keys.h"

#include <array>
#include <utility>
#include <vector>

namespace tessary::win32 {

namespace {

// The virtual-key code of a letter is its capital's ASCII code, hence the character literals.
constexpr std::array<std::pair<CommandKey, WORD>, kCommandKeyCount> kVirtualKeys = {{
    {CommandKey::O, 'O'},
    {CommandKey::M, 'M'},
    {CommandKey::N, 'N'},
    {CommandKey::D, 'D'},
    {CommandKey::I, 'I'},
    {CommandKey::F3, VK_F3},
    {CommandKey::F5, VK_F5},
    {CommandKey::Home, VK_HOME},
}};

WORD VirtualKeyOf(CommandKey key) {
    for (const auto& [command, virtualKey] : kVirtualKeys) {
        if (command == key) {
            return virtualKey;
        }
    }
    return 0;
}

// Ids start at 1: a menu or an accelerator gives 0 for no command.
WORD IdOf(WindowCommand command) {
    return static_cast<WORD>(static_cast<WORD>(command) + 1);
}

}  // namespace

// The caller owns the returned table and frees it with DestroyAcceleratorTable.
HACCEL CreatePanelKeys() {
    std::vector<ACCEL> keys;
    for (const KeyCommand& key : kKeyCommands) {
        if (key.Context != CommandContext::Panel) {
            continue;
        }
        // FVIRTKEY makes the entry name a virtual key instead of a character; the Control and
        // Shift flags count only with it.
        BYTE flags = FVIRTKEY;
        if (key.Control) {
            flags |= FCONTROL;
        }
        if (key.Shift) {
            flags |= FSHIFT;
        }
        keys.push_back({flags, VirtualKeyOf(key.Key), IdOf(key.Command)});
    }
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

std::optional<WindowCommand> CommandOfId(WORD id) {
    // Searches the commands of every context, not just the panel's.
    for (const KeyCommand& key : kKeyCommands) {
        if (IdOf(key.Command) == id) {
            return key.Command;
        }
    }
    return std::nullopt;
}

std::optional<CommandKey> CommandKeyOf(WPARAM virtualKey) {
    for (const auto& [command, key] : kVirtualKeys) {
        if (key == virtualKey) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace tessary::win32
