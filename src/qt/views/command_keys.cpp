/*
 * Translates between the controller's command keys and Qt's, both ways through one table, so
 * shortcuts and key events agree on the keys.
 */
#include "qt/views/command_keys.h"

#include <array>
#include <utility>

namespace tessary {

namespace {

// A surplus row does not compile, but a missing one leaves a zeroed pair at the end.
constexpr std::array<std::pair<CommandKey, Qt::Key>, kCommandKeyCount> kQtKeys = {{
    {CommandKey::O, Qt::Key_O},
    {CommandKey::M, Qt::Key_M},
    {CommandKey::N, Qt::Key_N},
    {CommandKey::D, Qt::Key_D},
    {CommandKey::I, Qt::Key_I},
    {CommandKey::F3, Qt::Key_F3},
    {CommandKey::F5, Qt::Key_F5},
    {CommandKey::Home, Qt::Key_Home},
}};

Qt::Key QtKeyOf(CommandKey key) {
    for (const auto& [command, qt] : kQtKeys) {
        if (command == key) {
            return qt;
        }
    }
    return Qt::Key_unknown;
}

}  // namespace

QKeySequence KeySequenceOf(const KeyCommand& command) {
    Qt::KeyboardModifiers modifiers;
    if (command.Control) {
        modifiers |= Qt::ControlModifier;
    }
    if (command.Shift) {
        modifiers |= Qt::ShiftModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, QtKeyOf(command.Key)));
}

// Modifiers are not part of the match: N and Shift+N both give CommandKey::N, and MapView passes
// Shift on separately.
std::optional<CommandKey> CommandKeyOf(int qtKey) {
    for (const auto& [command, qt] : kQtKeys) {
        if (qt == qtKey) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace tessary
