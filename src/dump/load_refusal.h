#pragma once

#include <string>

#include "mapfile/map_load.h"

namespace tessary::dump {

// Why a load of path was refused, or why what it decoded is no map, as a phrase for
// "tessary-dump: PATH: REASON". The log says only "File too small or wrong size"; this tells a
// missing file from a folder, an unreadable file, one too small and one of another format.
[[nodiscard]] std::string RefusalReason(const std::string& path, const LoadOutcome& outcome);

// True when the file was read whole and refused for what it holds, its size or its first
// bytes: its content, not the file system, decided.
[[nodiscard]] bool RefusedForItsContent(const LoadOutcome& outcome);

}  // namespace tessary::dump
