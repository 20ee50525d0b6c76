#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "merge/map_merge.h"

// What --merge writes: the merged file and its conflicts.
namespace tessary::dump {

// Writes bytes to a fresh file beside path and renames it over path, so that path holds either
// what it held or all of bytes, never part of them. Throws std::runtime_error naming what
// failed, with the temporary file removed.
void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// One line per conflict, or with json one "conflict" object per line.
void WriteConflicts(std::ostream& out, const std::vector<merge::Conflict>& conflicts, bool json);

}  // namespace tessary::dump
