#include "dump/program_io.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <memory>
#else
#include <unistd.h>
#endif

namespace tessary::dump {

#ifdef _WIN32

namespace {

std::string Utf8FromWide(const wchar_t* wide) {
    // Lone surrogates, which Windows allows in names, become U+FFFD.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

struct LocalFreer {
    void operator()(wchar_t** words) const { LocalFree(static_cast<HLOCAL>(words)); }
};

}  // namespace

// CommandLineToArgvW splits the command line by the C runtime's rules for everything a file
// name can hold (no name holds a quote).
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreer> words(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (words == nullptr) {
        return {argv + (argc > 0 ? 1 : 0), argv + argc};  // out of memory: better than nothing
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Utf8FromWide(words.get()[i]));
    }
    return arguments;
}

void WriteStandardStreamsAsBytes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool OutputIsTerminal() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode) == 0) {
        return false;
    }
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

#else

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void WriteStandardStreamsAsBytes() {}

bool OutputIsTerminal() {
    return isatty(STDOUT_FILENO) != 0;
}

#endif

}  // namespace tessary::dump
