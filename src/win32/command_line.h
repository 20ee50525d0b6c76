#pragma once

#include <string>
#include <vector>

namespace tessary::win32 {

// The arguments of a Windows command line after the program's name, split as the C runtime
// splits them (quotes, backslashes) and turned from UTF-16 into UTF-8, so that file names keep
// every character.
[[nodiscard]] std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);

}  // namespace tessary::win32
