#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The two calls of reading a map file that differ between Windows and Linux.
namespace tessary {

// Who else may open a map while it is being read. Windows enforces it; Linux locks nothing, so
// there both read alike.
enum class FileSharing : std::uint8_t {
    Exclusive,    // nobody, not even another reader: the window's load, as it always was
    WithReaders,  // other readers, but no writer: the command line's reads, which git, an
                  // editor or a second tessary-dump may run on the same map at the same time
};

// Opens the file named by a UTF-8 path for reading bytes. On Windows it goes through the
// wide-character API, so that any name opens, and shares the file as sharing says meanwhile.
// Gives nullptr with errno set when the file cannot be opened.
[[nodiscard]] std::FILE* OpenForReading(const std::string& utf8Path, FileSharing sharing);

// The size of an open file, measured by seeking to its end and back to its start; -1 when it
// cannot be measured, as a pipe cannot. 64-bit everywhere: Windows' long, which ftell gives,
// has 32 bits.
[[nodiscard]] std::int64_t MeasureFromStart(std::FILE* file);

// Standard input, reading bytes unchanged. On Windows it would otherwise end at the first byte
// 0x1A, which every map holds at offset 3, and drop each carriage return before a line feed.
[[nodiscard]] std::FILE* StandardInputForReading();

}  // namespace tessary
