#include "win32/open_map_dialog.h"

#include <commdlg.h>

#include <array>

#include "win32/wide_text.h"

namespace tessary::win32 {

std::optional<std::string> AskForMapFile(HWND owner, const std::string& startAt) {
    std::array<wchar_t, 32768> file{};
    const std::wstring start = Wide(startAt);
    start.copy(file.data(), std::min(start.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"BLOOD MAP\0*.map\0All files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = L"c:\\e\\blood";
    dialog.lpstrDefExt = L"map";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (GetOpenFileNameW(&dialog) == FALSE) {
        return std::nullopt;
    }
    return Utf8(std::wstring(file.data()));
}

}  // namespace tessary::win32
