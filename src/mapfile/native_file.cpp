#include "mapfile/native_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>

#include "mapfile/utf8_path.h"
#endif

namespace tessary {

#ifdef _WIN32

std::FILE* OpenForReading(const std::string& utf8Path, FileSharing sharing) {
    std::filesystem::path path;
    try {
        path = PathFromUtf8(utf8Path);
    } catch (const std::filesystem::filesystem_error&) {
        errno = EILSEQ;
        return nullptr;
    }
    return _wfsopen(path.c_str(), L"rb",
                    sharing == FileSharing::Exclusive ? _SH_DENYRW : _SH_DENYWR);
}

std::int64_t MeasureFromStart(std::FILE* file) {
    // The C runtime's seek does not fail on a pipe everywhere, so only a disk file is measured.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime hands out the handle as a number.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (GetFileType(handle) != FILE_TYPE_DISK || _fseeki64(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const std::int64_t size = _ftelli64(file);
    return size >= 0 && _fseeki64(file, 0, SEEK_SET) == 0 ? size : -1;
}

std::FILE* StandardInputForReading() {
    _setmode(_fileno(stdin), _O_BINARY);
    return stdin;
}

#else

std::FILE* OpenForReading(const std::string& utf8Path, FileSharing /*sharing*/) {
    return std::fopen(utf8Path.c_str(), "rb");
}

std::int64_t MeasureFromStart(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    return size >= 0 && std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

std::FILE* StandardInputForReading() {
    return stdin;
}

#endif

}  // namespace tessary
