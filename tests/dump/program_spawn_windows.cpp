#include <windows.h>

#include <array>
#include <mutex>
#include <stdexcept>

#include "mapfile/utf8_path.h"
#include "program_spawn.h"

namespace testmap {

namespace {

std::wstring Wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0 && !utf8.empty()) {
        throw std::runtime_error("not UTF-8: " + utf8);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

// One word of a command line, quoted so that the program's parser gives it back unchanged:
// backslashes count only before a quote, where they are doubled and the quote escaped.
std::wstring Quoted(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return word;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : word) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted.push_back(character);
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

// A file the program's output goes to, created not inheritable: see Inheritable.
class CaptureFile {
  public:
    explicit CaptureFile(const std::string& path) {
        handle_ = CreateFileW(tessary::PathFromUtf8(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot create " + path);
        }
    }
    ~CaptureFile() { CloseHandle(handle_); }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    [[nodiscard]] HANDLE Handle() const { return handle_; }

  private:
    HANDLE handle_;
};

// A child inherits every handle that is inheritable while it is created, its own or not, so
// programs started at once from several threads would hold each other's output files open.
// Each start makes its own files inheritable only while its process is created, one start at
// a time.
class Inheritable {
  public:
    Inheritable(const CaptureFile& out, const CaptureFile& err)
        : lock_(starting_), handles_{out.Handle(), err.Handle()} {
        for (const HANDLE handle : handles_) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
    ~Inheritable() {
        for (const HANDLE handle : handles_) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
        }
    }
    Inheritable(const Inheritable&) = delete;
    Inheritable& operator=(const Inheritable&) = delete;

  private:
    static inline std::mutex starting_;
    std::lock_guard<std::mutex> lock_;
    std::array<HANDLE, 2> handles_;
};

}  // namespace

int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath) {
    const std::wstring application = tessary::PathFromUtf8(program).wstring();
    std::wstring commandLine = Quoted(application);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    const CaptureFile out(outPath);
    const CaptureFile err(errPath);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.Handle();
    startup.hStdError = err.Handle();
    PROCESS_INFORMATION process = {};
    bool started = false;
    {
        const Inheritable whileStarting(out, err);
        started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                 nullptr, nullptr, &startup, &process) != 0;
    }
    if (!started) {
        throw std::runtime_error("cannot start " + program);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    const bool exited = GetExitCodeProcess(process.hProcess, &exitCode) != 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Exit codes from 0xC0000000 up are the system's report of a crash, not the program's.
    return exited && exitCode < 0xC0000000 ? static_cast<int>(exitCode) : -1;
}

}  // namespace testmap
