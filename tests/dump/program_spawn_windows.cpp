#include <windows.h>

#include <algorithm>
#include <cstdint>

#include <mutex>
#include <stdexcept>
#include <thread>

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
    explicit Inheritable(std::vector<HANDLE> handles)
        : lock_(starting_), handles_(std::move(handles)) {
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
    std::vector<HANDLE> handles_;
};

// A pipe whose reading end a child takes as its standard input, and a thread that writes the
// bytes into it and then closes it, so that the child sees them end.
class InputPipe {
  public:
    InputPipe() {
        if (CreatePipe(&read_, &write_, nullptr, 0) == 0) {
            throw std::runtime_error("cannot make a pipe");
        }
    }
    ~InputPipe() {
        if (feeder_.joinable()) {
            feeder_.join();
        }
        CloseReadingEnd();
        if (write_ != nullptr) {
            CloseHandle(write_);
        }
    }
    InputPipe(const InputPipe&) = delete;
    InputPipe& operator=(const InputPipe&) = delete;

    [[nodiscard]] HANDLE ReadingEnd() const { return read_; }

    void CloseReadingEnd() {
        if (read_ != nullptr) {
            CloseHandle(read_);
            read_ = nullptr;
        }
    }

    void Feed(const std::vector<std::uint8_t>& bytes) {
        feeder_ = std::thread([this, &bytes] {
            std::size_t written = 0;
            while (written < bytes.size()) {
                DWORD count = 0;
                const auto piece = static_cast<DWORD>(
                    std::min<std::size_t>(bytes.size() - written, std::size_t{1} << 20));
                if (WriteFile(write_, bytes.data() + written, piece, &count, nullptr) == 0) {
                    break;
                }
                written += count;
            }
            CloseHandle(write_);
            write_ = nullptr;
        });
    }

  private:
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
    std::thread feeder_;
};

}  // namespace

int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath,
                 const std::vector<std::uint8_t>* input) {
    const std::wstring application = tessary::PathFromUtf8(program).wstring();
    std::wstring commandLine = Quoted(application);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    const CaptureFile out(outPath);
    const CaptureFile err(errPath);
    InputPipe pipe;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input != nullptr ? pipe.ReadingEnd() : GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.Handle();
    startup.hStdError = err.Handle();
    PROCESS_INFORMATION process = {};
    bool started = false;
    DWORD startError = 0;
    {
        std::vector<HANDLE> inherited = {out.Handle(), err.Handle()};
        if (input != nullptr) {
            inherited.push_back(pipe.ReadingEnd());
        }
        const Inheritable whileStarting(std::move(inherited));
        // Under load Wine now and then fails to start a program that starts a moment later;
        // no test here is about a program that cannot start, so a start is tried three times.
        for (int attempt = 0; attempt < 3 && !started; ++attempt) {
            if (attempt > 0) {
                Sleep(250);
            }
            started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr,
                                     TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
            startError = started ? 0 : GetLastError();
        }
    }
    // The child holds its own reading end now; the writer sees the pipe break if it stops.
    pipe.CloseReadingEnd();
    if (input != nullptr && started) {
        pipe.Feed(*input);
    }
    if (!started) {
        throw std::runtime_error("cannot start " + program + " (error " +
                                 std::to_string(startError) + ")");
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
