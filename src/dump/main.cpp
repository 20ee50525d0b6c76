/*
 * Turns the process's arguments into UTF-8 words, readies the standard streams and returns
 * RunDump's result as the exit status.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "dump/dump_program.h"
#include "dump/program_io.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    tessary::dump::WriteStandardStreamsAsBytes();
    const std::vector<std::string> words = tessary::dump::ArgumentsAsUtf8(argc, argv);
    // These views point into words, which must stay unchanged while they are used.
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    return tessary::dump::RunDump(arguments, std::cout, std::cerr,
                                  tessary::dump::OutputIsTerminal());
}
