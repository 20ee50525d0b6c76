#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testmap {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;

    [[nodiscard]] std::vector<std::string> OutLines() const;
    [[nodiscard]] std::vector<std::string> ErrLines() const;
};

// Runs the built tessary-dump with these arguments, without a shell, and collects what it
// writes. With outputPath its standard output goes to that file instead (e.g. /dev/full).
ProgramRun RunDumpProgram(const std::vector<std::string>& arguments,
                          const std::string& outputPath = "");

// The same with these bytes on its standard input, through a pipe that ends after them.
ProgramRun RunDumpProgramWithInput(const std::vector<std::string>& arguments,
                                   const std::vector<std::uint8_t>& input);

// Runs any program, named by its full path, the same way.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

std::vector<std::string> SplitLines(const std::string& text);

}  // namespace testmap
