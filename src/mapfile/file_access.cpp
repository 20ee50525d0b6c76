#include "mapfile/file_access.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace tessary {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
#ifdef _WIN32
    file_.reset(_fsopen(path.c_str(), "rb", _SH_DENYRW));
#else
    file_.reset(std::fopen(path.c_str(), "rb"));
#endif
    if (!file_ || std::fseek(file_.get(), 0, SEEK_END) != 0) {
        return;
    }
    const long size = std::ftell(file_.get());
    if (size >= 0 && std::fseek(file_.get(), 0, SEEK_SET) == 0) {
        size_ = size;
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
