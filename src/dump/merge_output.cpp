/*
 * Puts out the results of a merge. ReplaceFile writes the merged bytes to a temporary file and
 * renames it over the target; WriteConflicts prints the conflicts as text lines or JSON objects.
 */
#include "dump/merge_output.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <system_error>

#include "dump/json_lines.h"
#include "mapfile/utf8_path.h"

namespace tessary::dump {

namespace {

// A name beside target that no other merge running at the same time picks.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    std::random_device seed;
    std::filesystem::path temporary = target;
    // The suffix extends the file name rather than adding a path component, so the temporary file
    // lies in target's directory and the rename stays within it.
    temporary += ".tessary-merge-" + std::to_string(seed());
    return temporary;
}

}  // namespace

void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = PathFromUtf8(path);
    const std::filesystem::path temporary = TemporaryBeside(target);
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a failure that shows up just then, such as a full disk,
        // is caught by the check below. A failed open ends there too, as the stream stays in its
        // failed state.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw std::runtime_error("cannot be written");
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // A separate code keeps the rename's error intact for the message below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot be replaced: " + error.message());
    }
}

void WriteConflicts(std::ostream& out, const std::vector<merge::Conflict>& conflicts, bool json) {
    for (const merge::Conflict& conflict : conflicts) {
        if (!json) {
            out << merge::ConflictLine(conflict) << '\n';
            continue;
        }
        JsonObject object;
        object["type"] = "conflict";
        // NoKind marks a conflict in the header, which has no record index to report.
        object["kind"] = conflict.Kind == NoKind ? "header" : std::string(KindName(conflict.Kind));
        if (conflict.Kind != NoKind) {
            object["index"] = conflict.Index;
        }
        // Without a field there are no three values to show, so the reason takes their place.
        if (conflict.Field.empty()) {
            object["reason"] = conflict.Reason;
        } else {
            object["field"] = conflict.Field;
            object["base"] = conflict.Base;
            object["ours"] = conflict.Ours;
            object["theirs"] = conflict.Theirs;
        }
        WriteJsonLine(out, object);
    }
}

}  // namespace tessary::dump
