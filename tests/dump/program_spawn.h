#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testmap {

// Starts program with the arguments (all UTF-8) without a shell, its standard output and
// standard error going to the files at outPath and errPath, and waits for it. With input its
// standard input is a pipe that carries those bytes and then ends; without, it is the test's.
// Gives its exit status, or -1 when it did not exit normally (a signal on Linux, a crash on
// Windows).
int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath,
                 const std::vector<std::uint8_t>* input = nullptr);

}  // namespace testmap
