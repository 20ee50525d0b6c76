#include "mapfile/file_access.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tessary {

namespace {

// Read requests of a file read to its end; a pipe's buffer is usually this size.
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path, FileSharing sharing, Unseekable unseekable)
    : file_(OpenForReading(path, sharing)) {
    if (!file_) {
        return;
    }
    size_ = MeasureFromStart(file_.get());
    if (size_ < 0 && unseekable == Unseekable::ReadToEnd) {
        ReadToEnd();
    }
}

ReadOnlyFile::ReadOnlyFile(std::FILE* file) : file_(file) {
    if (file_) {
        ReadToEnd();
    }
}

ReadOnlyFile ReadOnlyFile::StandardInput() {
    return ReadOnlyFile(StandardInputForReading());
}

void ReadOnlyFile::ReadToEnd() {
    readToEnd_ = true;
    std::int64_t total = 0;
    std::array<std::uint8_t, kPieceSize> piece{};
    for (;;) {
        const std::size_t read = std::fread(piece.data(), 1, piece.size(), file_.get());
        if (total < INT32_MAX) {
            const std::size_t kept = std::min(read, static_cast<std::size_t>(INT32_MAX - total));
            held_.insert(held_.end(), piece.begin(),
                         piece.begin() + static_cast<std::ptrdiff_t>(kept));
        }
        total += static_cast<std::int64_t>(read);
        if (read < piece.size()) {
            break;
        }
    }
    // What was read is still measured, so that the refusal says "cannot be read" rather than
    // that the file cannot be opened.
    readFailed_ = std::ferror(file_.get()) != 0;
    size_ = total;
}

std::int64_t ReadOnlyFile::Read(std::span<std::uint8_t> buffer) {
    if (!file_ || size_ < 0 || readFailed_) {
        return -1;
    }
    if (readToEnd_) {
        const std::size_t count = std::min(buffer.size(), held_.size());
        std::copy_n(held_.begin(), count, buffer.begin());
        return static_cast<std::int64_t>(count);
    }
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file_.get());
    if (std::ferror(file_.get()) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(read);
}

}  // namespace tessary
