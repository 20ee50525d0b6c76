/*
 * Turns a raw command line into UTF-8 arguments, with an empty list when it cannot be split.
 */
#include "win32/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "win32/wide_text.h"

namespace tessary::win32 {

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** const split = CommandLineToArgvW(commandLine, &count);
    if (split == nullptr) {
        return arguments;
    }
    // Entry 0 is the program's name: "app.exe a b" gives a and b.
    for (int at = 1; at < count; ++at) {
        arguments.push_back(Utf8(split[at]));
    }
    LocalFree(static_cast<HLOCAL>(split));
    return arguments;
}

}  // namespace tessary::win32
