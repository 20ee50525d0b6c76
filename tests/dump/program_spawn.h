#pragma once

#include <string>
#include <vector>

namespace testmap {

// Starts program with the arguments (all UTF-8) without a shell, its standard output and
// standard error going to the files at outPath and errPath, and waits for it. Gives its exit
// status, or -1 when it did not exit normally (a signal on Linux, a crash on Windows).
int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath);

}  // namespace testmap
