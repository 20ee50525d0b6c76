#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mapfile/native_file.h"

namespace tessary {

// What a read makes of a file that cannot seek (a pipe, a terminal), which cannot be measured
// before it is read.
enum class Unseekable : std::uint8_t {
    Refuse,     // its size is unknown, so the load refuses it: the window's load, as designed
    ReadToEnd,  // read whole to its end first and measured by what it held: the command
                // line's reads, which take `<(git show ...)` and pipes
};

// A file opened read-only the way the loader reads a map: its size measured by seeking to the
// end and back, then read in one request. Failures give -1, never an exception.
class ReadOnlyFile {
  public:
    // Opens the file named by the UTF-8 path read-only, shared as sharing says; either way
    // nobody writes the map meanwhile.
    ReadOnlyFile(const std::string& path, FileSharing sharing,
                 Unseekable unseekable = Unseekable::Refuse);

    // Standard input, always read to its end: it may be a pipe, or a file whose reading starts
    // wherever the shell left it.
    [[nodiscard]] static ReadOnlyFile StandardInput();

    // The size in bytes, or -1 when the file is not open or cannot be measured.
    [[nodiscard]] std::int64_t Size() const { return size_; }

    // Reads up to buffer.size() bytes from the start; the number read, or -1 on failure.
    [[nodiscard]] std::int64_t Read(std::span<std::uint8_t> buffer);

    void Close() { file_.reset(); }

  private:
    // Standard input is the process's, so it is left open.
    struct Closer {
        void operator()(std::FILE* file) const {
            if (file != stdin) {
                std::fclose(file);
            }
        }
    };

    explicit ReadOnlyFile(std::FILE* file);
    void ReadToEnd();

    std::unique_ptr<std::FILE, Closer> file_;
    std::int64_t size_ = -1;
    // The content of a file read to its end, kept up to the largest size a map may have; a
    // longer one is only counted, as the load refuses it for its size anyway.
    std::vector<std::uint8_t> held_;
    bool readToEnd_ = false;
    bool readFailed_ = false;
};

}  // namespace tessary
