/*
 * Reads the window's arguments in two separate passes: one looks for a request for help or the
 * version, the other turns up to two map names into absolute paths or a refusal. The second pass
 * knows no options and refuses even --help, so the first has to be asked before it.
 */
#include "controller/window_command_line.h"

#include <filesystem>

#include "mapfile/utf8_path.h"
#include "tessary_version.h"

namespace tessary {

std::optional<std::string> WindowCommandLineAnswer(std::span<const std::string> arguments) {
    // The first match wins wherever it stands: "A.map --version --help" answers with the version
    // alone.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return std::string(kWindowUsage) +
                   "\n\nThe inspector's window for Blood map files (.map): A is loaded into "
                   "panel 1\nand B into panel 2, as LOAD loads a chosen file.\n\n"
                   "  --help, -h  this text\n"
                   "  --version   the program's version\n";
        }
        if (argument == "--version") {
            return "tessary " + std::string(kVersion) + "\n";
        }
    }
    return std::nullopt;
}

std::variant<std::vector<std::string>, WindowCommandLineError> WindowStartFiles(
    std::span<const std::string> arguments) {
    const auto refused = [](const std::string& why) {
        return WindowCommandLineError{"tessary: " + why + "\n" + std::string(kWindowUsage)};
    };
    // The count is checked first, so three arguments are refused for their number even when one is
    // an option.
    if (arguments.size() > 2) {
        return refused("one map for each panel, at most two (got " +
                       std::to_string(arguments.size()) + ")");
    }
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        // No option is known; a file whose name starts with '-' is given as ./-name.map.
        if (argument.starts_with('-') || argument.empty()) {
            return refused(argument.empty() ? std::string("an empty file name")
                                            : "unknown option '" + argument + "'");
        }
        std::error_code error;
        const std::filesystem::path absolute =
            std::filesystem::absolute(PathFromUtf8(argument), error);
        // With the error_code overload a failed lookup does not throw, and the name goes on as
        // typed. Otherwise dots are folded by text alone: "../a.map" given in /maps/new becomes
        // /maps/a.map.
        files.push_back(error ? argument : Utf8FromPath(absolute.lexically_normal()));
    }
    return files;
}

}  // namespace tessary
