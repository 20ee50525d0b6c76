/*
 * Turns the argument list git hands an external diff driver into a GitChange, then prints that
 * change as the header lines git itself would put above a diff. The reader settles whether the
 * path is unmerged; the writer branches on that first, since an unmerged change carries only its
 * path.
 */
#include "dump/git_change.h"

#include <string_view>
#include <vector>

namespace tessary::dump {

namespace {

// git abbreviates object names to seven digits in its index line; an absent side is zeros.
std::string ShortHex(const GitVersion& version) {
    if (version.Absent() || version.Hex.size() < 7) {
        return "0000000";
    }
    return version.Hex.substr(0, 7);
}

std::string SideName(const GitVersion& version, std::string_view prefix, const std::string& path) {
    return version.Absent() ? std::string("/dev/null") : std::string(prefix) + path;
}

}  // namespace

std::optional<GitChange> ReadGitChange(std::span<const std::string> arguments) {
    GitChange change;
    // A lone path is how git calls the driver for an unmerged file; both versions stay default, so
    // callers must test Unmerged before using them.
    if (arguments.size() == 1) {
        change.OldPath = change.NewPath = arguments[0];
        change.Unmerged = true;
        return change;
    }
    // Seven arguments are the path, then file, hash and mode for each side; a rename or copy adds
    // the new path and a description, making nine.
    if (arguments.size() != 7 && arguments.size() != 9) {
        return std::nullopt;
    }
    change.OldPath = arguments[0];
    change.Old = {arguments[1], arguments[2], arguments[3]};
    change.New = {arguments[4], arguments[5], arguments[6]};
    change.NewPath = arguments.size() == 9 ? arguments[7] : arguments[0];
    if (arguments.size() == 9) {
        change.Description = arguments[8];
    }
    return change;
}

void WriteGitHeader(std::ostream& out, const GitChange& change, const DiffLook& look) {
    std::vector<std::string> lines;
    if (change.Unmerged) {
        lines.push_back("* Unmerged path " + change.OldPath);
    } else {
        lines.push_back("diff --git a/" + change.OldPath + " b/" + change.NewPath);
        // Built early but pushed after the description, because the mode joins it only when both
        // sides share one, as in "index 1a2b3c4..5d6e7f8 100644".
        std::string indexLine = "index " + ShortHex(change.Old) + ".." + ShortHex(change.New);
        if (change.Old.Absent()) {
            lines.push_back("new file mode " + change.New.Mode);
        } else if (change.New.Absent()) {
            lines.push_back("deleted file mode " + change.Old.Mode);
        } else if (change.Old.Mode != change.New.Mode) {
            lines.push_back("old mode " + change.Old.Mode);
            lines.push_back("new mode " + change.New.Mode);
        } else {
            indexLine += " " + change.Old.Mode;
        }
        // git ends each line of its description with a newline; the last one is dropped here.
        std::string_view description = change.Description;
        // "x\ny\n" gives the lines "x" and "y"; text without a final newline still yields its last
        // line, and an empty description adds none.
        while (!description.empty()) {
            const std::size_t end = description.find('\n');
            lines.emplace_back(description.substr(0, end));
            description = end == std::string_view::npos ? "" : description.substr(end + 1);
        }
        lines.push_back(indexLine);
        lines.push_back("--- " + SideName(change.Old, "a/", change.OldPath));
        lines.push_back("+++ " + SideName(change.New, "b/", change.NewPath));
    }
    for (const std::string& line : lines) {
        out << look.Start(LineColour::Meta) << line << look.End() << '\n';
    }
}

}  // namespace tessary::dump
