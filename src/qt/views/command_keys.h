#pragma once

#include <QKeySequence>

#include <optional>

#include "controller/window_commands.h"

namespace tessary {

// A command's key as Qt's shortcuts take it.
[[nodiscard]] QKeySequence KeySequenceOf(const KeyCommand& command);

// The command key of a Qt key event's key(), if it is one.
[[nodiscard]] std::optional<CommandKey> CommandKeyOf(int qtKey);

}  // namespace tessary
