// Tessary for Windows: the inspector's window as a native Win32 program. It takes no command
// line.
#include <windows.h>

#include "win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    if (!tessary::win32::MainWindow::RegisterClasses(instance)) {
        MessageBoxW(nullptr, L"The RichEdit control (Msftedit.dll) could not be loaded.",
                    L"Tessary", MB_ICONERROR);
        return 1;
    }
    tessary::win32::MainWindow window(instance);
    ShowWindow(window.Handle(), showCommand);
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
