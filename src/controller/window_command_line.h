#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessary {

// The window's command line, "tessary [A.map [B.map]]": A is loaded into panel 1 and B into
// panel 2, each as LOAD loads a chosen file.
inline constexpr std::string_view kWindowUsage = "usage: tessary [A.map [B.map]]";

// What "--help" (or "-h") and "--version" print, the program exiting 0 without a window: the
// usage with what the program does and its options, or "tessary VERSION"; nothing when neither
// is given. Both windows ask this before anything else, so that the Qt one answers without a
// display.
[[nodiscard]] std::optional<std::string> WindowCommandLineAnswer(
    std::span<const std::string> arguments);

// Why a command line is refused: the message to show, the usage on its last line.
struct WindowCommandLineError {
    std::string Message;
};

// The files of the arguments that follow the program's name (UTF-8), each made absolute and
// normal as the open dialog gives a chosen file, so that the panel's status and the dialog's
// folder read as after LOAD; or why the arguments are no such command line: more than two, or
// an option.
[[nodiscard]] std::variant<std::vector<std::string>, WindowCommandLineError> WindowStartFiles(
    std::span<const std::string> arguments);

}  // namespace tessary
