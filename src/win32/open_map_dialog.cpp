/*
 * Fills in the system's open dialog, runs it modally over the owner and converts between the
 * program's UTF-8 and the dialog's wide text.
 */
#include "win32/open_map_dialog.h"

#include <commdlg.h>

#include <array>

#include "controller/map_file_dialog.h"
#include "win32/wide_text.h"

namespace tessary::win32 {

std::optional<std::string> AskForMapFile(HWND owner, const std::string& startAt) {
    std::array<wchar_t, 32768> file{};
    const std::wstring start = Wide(startAt);
    // Copies at most 32767 characters, so the last element of the zeroed buffer still ends the
    // string.
    start.copy(file.data(), std::min(start.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    std::wstring filter;
    for (const FileFilter& entry : kMapFileFilters) {
        filter += Wide(entry.Name) + L'\0' + Wide(entry.Patterns) + L'\0';
    }
    // The list ends at an empty name: c_str()'s terminator after the last pattern's.
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // The dialog structure holds bare pointers, so these strings need names that live until the
    // call returns.
    const std::wstring folder = Wide(kMapFileFolder);
    dialog.lpstrInitialDir = folder.c_str();
    const std::wstring extension = Wide(kMapFileExtension);
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    // FALSE means cancelled or failed; the caller gets no name in both cases.
    if (GetOpenFileNameW(&dialog) == FALSE) {
        return std::nullopt;
    }
    return Utf8(std::wstring(file.data()));
}

}  // namespace tessary::win32
