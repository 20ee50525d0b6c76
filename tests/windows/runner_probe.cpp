// A Windows program that misbehaves on purpose, for the checks of cmake/run_in_wine.sh:
//
//     runner_probe write-null              prints a line, then writes through a null pointer
//     runner_probe crash-once MARKER       crashes when MARKER is missing (creating it first),
//                                          and prints a line and passes when it is there
//     runner_probe print-then-wait FILE    prints a line, then waits for FILE to appear and
//                                          passes (or fails after two minutes without it)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Both volatile: the compiler neither sees that the pointer is null (and puts a trap of its own
// in the write's place) nor drops the write, which nothing reads, so the program ends in the
// access violation a real bug would cause.
void WriteThroughNull() {
    volatile int* volatile pointer = nullptr;
    *pointer = 1;
}

bool Exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "write-null") == 0) {
        std::puts("writing through a null pointer");
        std::fflush(stdout);
        WriteThroughNull();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "crash-once") == 0) {
        if (!Exists(argv[2])) {
            std::ofstream(argv[2]) << "started\n";
            WriteThroughNull();
        }
        std::puts("started again, and passed");
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "print-then-wait") == 0) {
        std::printf("waiting for %s\n", argv[2]);
        std::fflush(stdout);
        for (int waited = 0; waited < 1200; ++waited) {
            if (Exists(argv[2])) {
                std::puts("it is there");
                return 0;
            }
            Sleep(100);
        }
        std::puts("gave up waiting");
        return 1;
    }
    std::fputs("usage: runner_probe write-null | crash-once MARKER | print-then-wait FILE\n",
               stderr);
    return 2;
}
