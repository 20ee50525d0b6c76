#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "mapfile/native_file.h"

namespace tessary {

// A file opened read-only the way the loader reads a map: its size measured by seeking to the
// end and back, then read in one request. Failures give -1, never an exception.
class ReadOnlyFile {
  public:
    // Opens the file named by the UTF-8 path read-only, shared as sharing says; either way
    // nobody writes the map meanwhile.
    ReadOnlyFile(const std::string& path, FileSharing sharing);

    // The size in bytes, or -1 when the file is not open or cannot be measured.
    [[nodiscard]] std::int64_t Size() const { return size_; }

    // Reads up to buffer.size() bytes from the start; the number read, or -1 on failure.
    [[nodiscard]] std::int64_t Read(std::span<std::uint8_t> buffer);

    void Close() { file_.reset(); }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::int64_t size_ = -1;
};

}  // namespace tessary
