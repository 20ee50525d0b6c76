#pragma once

#include <array>
#include <string_view>

// The open dialog LOAD shows, as every front-end sets it up.
namespace tessary {

struct FileFilter {
    std::string_view Name;
    std::string_view Patterns;
};

// Map files first, chosen when the dialog opens; every file second.
inline constexpr std::array<FileFilter, 2> kMapFileFilters = {{
    {"BLOOD MAP", "*.map"},
    {"All files", "*.*"},
}};

// Given to a typed name that has no extension.
inline constexpr std::string_view kMapFileExtension = "map";

// Where the dialog opens until a file has been chosen or dropped: the game's folder, which holds
// its maps.
inline constexpr std::string_view kMapFileFolder = "c:\\e\\blood";

}  // namespace tessary
