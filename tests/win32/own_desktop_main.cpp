// The window tests' main: the program's windows on a desktop of its own. Under ctest -j2 two
// test programs run side by side in one Wine server; on one desktop a window that one of them
// shows takes the activation, and with it the keyboard focus, from the other's windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::wstring name = L"tessary-tests-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop == nullptr || SetThreadDesktop(desktop) == FALSE) {
        std::fprintf(stderr, "no desktop of its own for the window tests (error %lu)\n",
                     GetLastError());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
