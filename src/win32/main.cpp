// Tessary for Windows: the inspector's window as a native Win32 program. "tessary.exe A.map
// [B.map]" loads A into panel 1 and B into panel 2, as LOAD would.
#include <windows.h>

#include <string>
#include <variant>
#include <vector>

#include "controller/window_command_line.h"
#include "win32/command_line.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

namespace {

// Writes text, its lines ended as Windows ends them, to the standard output the program was
// given (a pipe, a file, or the console of the command prompt it was started from); a window
// program started from the desktop has none, and shows text in a message box instead.
void Answer(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) &&
        AttachConsole(ATTACH_PARENT_PROCESS) != FALSE) {
        out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
    }
    DWORD written = 0;
    if (out != nullptr && out != INVALID_HANDLE_VALUE &&
        WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr) !=
            FALSE) {
        return;
    }
    MessageBoxW(nullptr, tessary::win32::Wide(text).c_str(), L"Tessary", MB_ICONINFORMATION);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The whole command line, program name included, as the C runtime would split it.
    const std::vector<std::string> arguments =
        tessary::win32::CommandLineArguments(GetCommandLineW());
    if (const auto answer = tessary::WindowCommandLineAnswer(arguments)) {
        Answer(*answer);
        return 0;
    }
    const auto files = tessary::WindowStartFiles(arguments);
    if (const auto* error = std::get_if<tessary::WindowCommandLineError>(&files)) {
        MessageBoxW(nullptr, tessary::win32::Wide(error->Message).c_str(), L"Tessary",
                    MB_ICONERROR);
        return 2;
    }
    if (!tessary::win32::MainWindow::RegisterClasses(instance)) {
        MessageBoxW(nullptr, L"The RichEdit control (Msftedit.dll) could not be loaded.",
                    L"Tessary", MB_ICONERROR);
        return 1;
    }
    tessary::win32::MainWindow window(instance);
    ShowWindow(window.Handle(), showCommand);
    UpdateWindow(window.Handle());
    window.OpenFiles(std::get<std::vector<std::string>>(files));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.TranslateKeys(message) &&
            IsDialogMessageW(window.Handle(), &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
