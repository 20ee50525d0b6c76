#pragma once

#include <string>

#include "mapfile/map_load.h"

namespace tessary::dump {

// Why a load of path was refused, as a phrase for "tessary-dump: PATH: REASON". The log says
// only "File too small or wrong size"; this tells a missing file from a folder, an unreadable
// file and one too small.
[[nodiscard]] std::string RefusalReason(const std::string& path, const LoadOutcome& outcome);

// True when the file was read whole and refused for its size alone: its content, not the
// file system, decided.
[[nodiscard]] bool RefusedForItsSize(const LoadOutcome& outcome);

}  // namespace tessary::dump
