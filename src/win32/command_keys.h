#pragma once

#include <windows.h>

#include <optional>

#include "controller/window_commands.h"

namespace tessary::win32 {

// The accelerators of the panel commands (kKeyCommands); the caller destroys the table. Each
// sends WM_COMMAND with its command's id.
[[nodiscard]] HACCEL CreatePanelKeys();

// The command of an accelerator's id, if it is one.
[[nodiscard]] std::optional<WindowCommand> CommandOfId(WORD id);

// The command key of a virtual-key code, if it is one.
[[nodiscard]] std::optional<CommandKey> CommandKeyOf(WPARAM virtualKey);

}  // namespace tessary::win32
