/*
 * Runs a program to its end and returns its exit status with what it wrote. The public functions
 * all go through Run, which sends the two output streams to scratch files, reads them back once
 * SpawnAndWait has returned, and removes them. The only shared state is the counter behind the
 * scratch file names.
 */
#include "program_runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "map_writer.h"
#include "mapfile/utf8_path.h"
#include "program_spawn.h"

namespace testmap {

namespace {

std::string FreshCapturePath(const std::string& stream) {
    // Atomic, so that runs started from several threads of one process never share a file. Each
    // call takes a new number: a first run gets run-0.out and run-1.err.
    static std::atomic<int> serial = 0;
    return tessary::Utf8FromPath(tessary::PathFromUtf8(TempFolder()) /
                                 ("run-" + std::to_string(serial++) + "." + stream));
}

// Under Wine a capture file was seen still held for a moment after its program had ended,
// while other programs were being started from other threads; removing it waits that out (two
// seconds at most) rather than failing a test over its own scratch file.
void RemoveCapture(const std::string& path) {
    const std::filesystem::path file = tessary::PathFromUtf8(path);
    for (int attempt = 0;; ++attempt) {
        std::error_code error;
        std::filesystem::remove(file, error);
        // A file that is already gone is no error to remove, so it ends the loop too.
        if (!error) {
            return;
        }
        // 200 waits of 10 ms make up the two seconds; the 201st failure throws.
        if (attempt == 200) {
            throw std::filesystem::filesystem_error("cannot remove", file, error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// A newline ends a line rather than starting another: "a\n" and "a" both give one line, "a\n\nb"
// gives three with an empty one between, and empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ProgramRun::OutLines() const {
    return SplitLines(out);
}
std::vector<std::string> ProgramRun::ErrLines() const {
    return SplitLines(err);
}

namespace {

ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputPath, const std::vector<std::uint8_t>* input) {
    const std::string outPath = outputPath.empty() ? FreshCapturePath("out") : outputPath;
    const std::string errPath = FreshCapturePath("err");
    ProgramRun run;
    run.status = SpawnAndWait(program, arguments, outPath, errPath, input);
    // A caller's own output path is neither read nor removed, since it may be a device; out then
    // stays empty.
    if (outputPath.empty()) {
        run.out = ReadText(outPath);
        RemoveCapture(outPath);
    }
    run.err = ReadText(errPath);
    RemoveCapture(errPath);
    return run;
}

}  // namespace

ProgramRun RunDumpProgram(const std::vector<std::string>& arguments,
                          const std::string& outputPath) {
    return Run(TESSARY_DUMP_PROGRAM, arguments, outputPath, nullptr);
}

ProgramRun RunDumpProgramWithInput(const std::vector<std::string>& arguments,
                                   const std::vector<std::uint8_t>& input) {
    // Empty input still passes a non-null pointer, so the program gets a pipe that ends at once
    // instead of the test's own standard input.
    return Run(TESSARY_DUMP_PROGRAM, arguments, "", &input);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return Run(program, arguments, "", nullptr);
}

}  // namespace testmap
