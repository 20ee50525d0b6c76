/*
 * Checks the order of the key table at compile time and looks up the map view's command for a key.
 */
#include "controller/window_commands.h"

namespace tessary {

// A command's value is thus also its index in kKeyCommands; a row out of place stops the build.
static_assert(
    [] {
        for (std::size_t at = 0; at < kKeyCommands.size(); ++at) {
            if (static_cast<std::size_t>(kKeyCommands[at].Command) != at) {
                return false;
            }
        }
        return true;
    }(),
    "each command's key stands at its command's place");

std::optional<WindowCommand> MapViewCommand(CommandKey key, bool shift) {
    std::optional<WindowCommand> found;
    for (const KeyCommand& entry : kKeyCommands) {
        if (entry.Context != CommandContext::MapView || entry.Key != key) {
            continue;
        }
        if (entry.Shift == shift) {
            return entry.Command;
        }
        // The key fits but Shift differs: kept as a fallback while a later row may still match
        // exactly. Among several such rows the last one stands.
        found = entry.Command;
    }
    return found;
}

}  // namespace tessary
