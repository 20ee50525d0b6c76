/*
 * Measures a map file, reads it whole into one buffer and hands the bytes to the decoder, logging
 * each step to the observer. Both ways in reset the log and then share one path, whose last step
 * tests the size before the map is touched. A failed open or read throws nothing here but runs on
 * to that test, which refuses it.
 */
#include "mapfile/map_load.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "mapfile/file_access.h"
#include "mapfile/map_format.h"

namespace tessary {

namespace {

// Everything of a load after the log names the file.
LoadOutcome ReadAndDecode(ReadOnlyFile& file, Map& map, MapObserver& observer) {
    LoadOutcome outcome;
    outcome.Size = file.Size();
    observer.AddLogLine("Allocating " + std::to_string(outcome.Size) + " bytes...");
    // Files over 2 GiB are no map; they are measured but neither allocated nor read.
    const bool readable = outcome.Size >= 0 && outcome.Size <= INT32_MAX;
    // Not zero-filled: the read writes every byte the decoding sees.
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(
        readable ? static_cast<std::size_t>(outcome.Size) + 1 : 0);
    observer.AddLogLine("Allocated.");
    observer.AddLogLine("Reading...");
    if (readable) {
        outcome.BytesRead = file.Read({buffer.get(), static_cast<std::size_t>(outcome.Size)});
    }
    observer.AddLogLine("Reading of " + std::to_string(outcome.BytesRead) + " bytes done.");
    // The bytes are in the buffer by now, so decoding needs no open file; a caller of
    // LoadOpenedMapFile gets its file back closed.
    file.Close();
    // A failed read's -1 would turn into a huge span length, so it becomes 0, which the size test
    // then refuses.
    const auto bytesRead = static_cast<std::size_t>(std::max<std::int64_t>(outcome.BytesRead, 0));
    outcome.Decoded = DecodeLoadedMap(outcome.Size, {buffer.get(), bytesRead}, map, observer);
    return outcome;
}

}  // namespace

LoadOutcome LoadMapFile(const std::string& path, FileSharing sharing, Map& map,
                        MapObserver& observer) {
    observer.ReplaceLog(path);
    ReadOnlyFile file(path, sharing);
    return ReadAndDecode(file, map, observer);
}

LoadOutcome LoadOpenedMapFile(const std::string& name, ReadOnlyFile& file, Map& map,
                              MapObserver& observer) {
    observer.ReplaceLog(name);
    return ReadAndDecode(file, map, observer);
}

bool DecodeLoadedMap(std::int64_t size, std::span<const std::uint8_t> bytes, Map& map,
                     MapObserver& observer) {
    // A short read is refused too: size 1000 with 900 bytes fails the last test. Passing all three
    // keeps DecodeMap from throwing over the length and lets the size fit the cast below.
    if (size < mapformat::kMinimumFileSize || size > INT32_MAX ||
        std::cmp_not_equal(bytes.size(), size)) {
        observer.AddLogLine("File too small or wrong size");
        return false;
    }
    observer.DecodeStarting(static_cast<std::int32_t>(size));
    observer.AddLogLine("XORing...");
    DecodeMap(bytes, map, observer);
    observer.AddLogLine("XORing done.");
    return true;
}

}  // namespace tessary
