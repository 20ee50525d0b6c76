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

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The whole command line, program name included, as the C runtime would split it.
    const auto files =
        tessary::WindowStartFiles(tessary::win32::CommandLineArguments(GetCommandLineW()));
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
