/*
 * Turns a failed load into a phrase for the user. RefusalReason tests the causes in a fixed order,
 * each test relying on the earlier ones having ruled their cause out, and goes back to the file
 * system only for a folder or a file that could not be opened.
 */
#include "dump/load_refusal.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dump/loaded_map.h"
#include "mapfile/map_format.h"
#include "mapfile/native_file.h"
#include "mapfile/utf8_path.h"

namespace tessary::dump {

namespace {

bool IsFolder(const std::string& path) {
    try {
        std::error_code error;
        return std::filesystem::is_directory(PathFromUtf8(path), error);
    } catch (const std::filesystem::filesystem_error&) {
        return false;  // no valid UTF-8, so no name of a folder either
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The loader does not keep the system's reason, so the file is opened once more, the same
// way, for it.
std::string OpenFailure(const std::string& path) {
    // Cleared first so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(
        OpenForReading(path, FileSharing::WithReaders));
    if (file == nullptr && errno != 0) {
        return "cannot be opened: " + std::generic_category().message(errno);
    }
    return "cannot be opened or measured";
}

}  // namespace

bool RefusedForItsContent(const LoadOutcome& outcome) {
    // The size test is needed because two negative values could also be equal.
    return outcome.Size >= 0 && outcome.BytesRead == outcome.Size;
}

std::string RefusalReason(const std::string& path, const LoadOutcome& outcome) {
    // Comes first: the data was decoded, so neither size nor reading was the obstacle.
    if (outcome.Decoded) {
        return "does not start with \"BLM\\x1A\", as every map does";
    }
    if (path != kStandardInput && IsFolder(path)) {
        return "is a folder, not a map file";
    }
    if (outcome.Size < 0) {
        return OpenFailure(path);
    }
    const std::string size = std::to_string(outcome.Size) + " bytes";
    if (outcome.Size > INT32_MAX) {
        return "too large for a map (" + size + "; at most " + std::to_string(INT32_MAX) + ")";
    }
    if (outcome.BytesRead < 0) {
        return "cannot be read";
    }
    if (outcome.BytesRead != outcome.Size) {
        return "changed while being read (" + std::to_string(outcome.BytesRead) + " of " + size +
               " read)";
    }
    // Only a file read whole gets here, so its size is the reason left.
    return "too small for a map (" + size + "; a map has at least " +
           std::to_string(mapformat::kMinimumFileSize) + ")";
}

}  // namespace tessary::dump
