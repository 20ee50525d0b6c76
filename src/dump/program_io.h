#pragma once

#include <string>
#include <vector>

// What tessary-dump takes from the system and gives back, the same on every platform: its
// arguments as UTF-8, its output as the bytes the program writes.
namespace tessary::dump {

// The arguments after the program name, in UTF-8. On Linux they are argv as given. On Windows
// argv holds them in the ANSI code page, which cannot name every file, so they are taken from
// the UTF-16 command line instead.
[[nodiscard]] std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

// Makes standard output and standard error write bytes unchanged: on Windows they would
// otherwise turn every "\n" into "\r\n", so the text would differ from Linux's.
void WriteStandardStreamsAsBytes();

// Whether standard output is shown on a terminal that understands git's colour codes. On
// Windows a console is asked to understand them, which it does from Windows 10 on.
[[nodiscard]] bool OutputIsTerminal();

}  // namespace tessary::dump
