#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "diff/diff_look.h"

// What git tells a diff driver about one changed path, and the header lines git itself would
// print for it.
namespace tessary::dump {

// One side of the change: the file holding that version, its object name and its mode. A side
// that does not exist (a new or a deleted file) is /dev/null, with "." as its name and mode.
struct GitVersion {
    std::string File;
    std::string Hex;
    std::string Mode;

    [[nodiscard]] bool Absent() const { return File == "/dev/null"; }
};

struct GitChange {
    std::string OldPath;
    std::string NewPath;  // another path for a rename or a copy
    GitVersion Old;
    GitVersion New;
    // git's lines about a rename or copy ("similarity index 90%", "rename from ..."), as given.
    std::string Description;
    // An unmerged path: git gives the path alone and there is nothing to compare.
    bool Unmerged = false;
};

// Reads git's arguments: the path alone (unmerged); path, old file, old hex, old mode, new
// file, new hex, new mode; or those and the new path and the description of a rename. Nothing
// for any other count.
[[nodiscard]] std::optional<GitChange> ReadGitChange(std::span<const std::string> arguments);

// "diff --git a/PATH b/PATH", the lines on the files' modes and object names, "--- a/PATH"
// and "+++ b/PATH", as git writes them; for an unmerged path git's one line.
void WriteGitHeader(std::ostream& out, const GitChange& change, const DiffLook& look);

}  // namespace tessary::dump
