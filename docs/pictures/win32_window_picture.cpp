// Writes a picture of the Win32 window, as Windows draws it, to a BMP file: both panels loaded
// with the maps given and on the kind given, for the README.
//
//     win32_window_picture.exe OUT.bmp LEFT.map RIGHT.map KIND INDEX
#include <windows.h>

#include <richedit.h>

#include <cstdio>
#include <string>
#include <vector>

#include "win32/main_window.h"
#include "win32/wide_text.h"

namespace {

// Dispatches the messages waiting now and returns without blocking once the queue is empty.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool WriteBitmap(const std::wstring& path, HWND window) {
    // The client area, as the Qt window's picture shows it: the frame is the window manager's.
    RECT rect;
    GetClientRect(window, &rect);
    const int width = rect.right;
    const int height = rect.bottom;
    BITMAPINFO info{};
    // A positive height makes the rows bottom-up, the order in which a BMP file stores them, so
    // the section's bits can be written out unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC windowDc = GetDC(window);
    BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
    // GDI may batch the copy, so it is flushed before the bits are read straight from memory.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: a width of 101 pixels takes 303 bytes and gets
    // a stride of 304.
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{
        0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + imageSize),
        0, 0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    info.bmiHeader.biSizeImage = imageSize;
    FILE* out = _wfopen(path.c_str(), L"wb");
    bool written = out != nullptr;
    if (out != nullptr) {
        written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                  std::fwrite(bits, imageSize, 1, out) == 1;
        // fclose stands first in the expression so that the file is closed even after a failed
        // write, and a failure while flushing counts as not written.
        written = std::fclose(out) == 0 && written;
    }
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) {
        std::fputs("usage: win32_window_picture OUT.bmp LEFT.map RIGHT.map KIND INDEX\n", stderr);
        return 2;
    }
    using tessary::win32::MainWindow;
    if (!MainWindow::RegisterClasses(GetModuleHandleW(nullptr))) {
        return 1;
    }
    MainWindow window(GetModuleHandleW(nullptr));
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    Pump();
    for (int panel = 1; panel <= 2; ++panel) {
        const std::string map = tessary::win32::Utf8(argv[1 + panel]);
        // Set before the click on the load button, so that the path is there when the window asks
        // for it. The string is captured by copy because it ends with the iteration.
        window.SetFileAsker([map](const std::string&) { return map; });
        const std::wstring number = std::to_wstring(panel);
        SendMessageW(window.Control(L"Button" + number + L"_LOAD"), BM_CLICK, 0, 0);
        SendMessageW(window.Control(L"RadioButton" + number + L"_" + argv[4]), BM_CLICK, 0, 0);
        SetWindowTextW(window.Control(L"SpinEdit" + number), argv[5]);
        Pump();
    }
    // CHARRANGE takes an end, not a length: this selects the 11 characters from 24 up to 35.
    CHARRANGE selection{3 * 8, 3 * 8 + 11};
    SendMessageW(window.Control(L"RichEdit1_Base"), EM_EXSETSEL, 0,
                 reinterpret_cast<LPARAM>(&selection));
    Pump();
    // RDW_UPDATENOW paints the window and its children before the call returns, so WriteBitmap
    // copies pixels already drawn.
    RedrawWindow(window.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return WriteBitmap(argv[1], window.Handle()) ? 0 : 1;
}
