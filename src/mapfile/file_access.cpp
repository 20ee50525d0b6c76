#include "mapfile/file_access.h"

namespace tessary {

ReadOnlyFile::ReadOnlyFile(const std::string& path, FileSharing sharing)
    : file_(OpenForReading(path, sharing)) {
    if (file_) {
        size_ = MeasureFromStart(file_.get());
    }
}

std::int64_t ReadOnlyFile::Read(std::span<std::uint8_t> buffer) {
    if (!file_ || size_ < 0) {
        return -1;
    }
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file_.get());
    if (std::ferror(file_.get()) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(read);
}

}  // namespace tessary
