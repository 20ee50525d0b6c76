/*
 * Writes map files to temporary paths, loads them through the file layer and checks the outcome,
 * the store and the exact log. A load opens and measures the file, reads it, and then either
 * refuses it, leaving the store alone, or decodes it. The tests cover that size limit, path
 * encoding, sharing with other open handles on Windows, and pipes elsewhere. Within a test the
 * store carries over from one load to the next, while the log holds only the latest load.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "map_writer.h"
#include "mapfile/map_load.h"
#include "mapfile/utf8_path.h"
#include "recording_observer.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace testmap {
namespace {

using tessary::LoadMapFile;
using tessary::LoadOutcome;

class MapLoad : public testing::Test {
  protected:
    MapLoad() : store_(std::make_unique<tessary::Map>()) {}

    // Loads with exclusive sharing; tests that need another mode or an already opened file call
    // the loader directly.
    LoadOutcome Load(const std::string& path) {
        return LoadMapFile(path, tessary::FileSharing::Exclusive, *store_, observer_);
    }

    std::unique_ptr<tessary::Map> store_;
    RecordingObserver observer_;
};

// The six lines a refused load logs. The allocation and reading lines appear even when the file
// could not be opened; both numbers are then -1.
std::vector<std::string> RefusedLog(const std::string& path, const std::string& size,
                                    const std::string& read) {
    return {path,         "Allocating " + size + " bytes...",    "Allocated.",
            "Reading...", "Reading of " + read + " bytes done.", "File too small or wrong size"};
}

TEST_F(MapLoad, LogOfAGoodFile) {
    MapRecipe recipe;
    recipe.records[kWall] = {MakeRecord(kWall, 1, -1)};
    const auto bytes = WriteMap(recipe);
    const std::string path = WriteTempFile("good.map", bytes);
    const LoadOutcome outcome = Load(path);
    ASSERT_FALSE(outcome.Refused());
    const std::string size = std::to_string(bytes.size());
    char crc[16];
    // The CRC covers everything but the four-byte trailer and is logged as eight uppercase hex
    // digits, padded with zeros.
    std::snprintf(crc, sizeof crc, "%08X", Crc32({bytes.data(), bytes.size() - 4}));
    EXPECT_EQ(observer_.log,
              (std::vector<std::string>{path, "Allocating " + size + " bytes...", "Allocated.",
                                        "Reading...", "Reading of " + size + " bytes done.",
                                        "XORing...", "4 bytes left.", std::string("CRC = ") + crc,
                                        "CRC OK", "XORing done."}));
    EXPECT_EQ(store_->Records(tessary::Wall).Count, 1);
}

TEST_F(MapLoad, MissingFileIsRefusedWithMinusOnes) {
    // The name is derived from a file just written, so the folder exists and only the file itself
    // is missing.
    const std::string path =
        WriteTempFile("present.map", std::vector<std::uint8_t>(10)) + ".missing";
    const LoadOutcome outcome = Load(path);
    EXPECT_TRUE(outcome.Refused());
    EXPECT_EQ(outcome.Size, -1);
    EXPECT_EQ(observer_.log, RefusedLog(path, "-1", "-1"));
}

TEST_F(MapLoad, AFolderIsRefused) {
    // The file is written only to obtain a folder that surely exists.
    const std::string path = WriteTempFile("x.map", std::vector<std::uint8_t>(1));
    const std::string folder = tessary::Utf8FromPath(tessary::PathFromUtf8(path).parent_path());
    EXPECT_TRUE(Load(folder).Refused());
    // Only the last line is compared; the size logged for a folder is left open.
    EXPECT_EQ(observer_.log.back(), "File too small or wrong size");
}

// Paths are UTF-8 on every platform; on Windows the file is opened through the wide API, so
// names outside the ANSI code page open too. The log names the file exactly as given.
TEST_F(MapLoad, NamesOutsideAsciiOpen) {
    MapRecipe recipe;
    recipe.records[kSector] = {MakeRecord(kSector, 9, -1)};
    const std::vector<std::uint8_t> bytes = WriteMap(recipe);
    // Cyrillic, an accent with a space, and Japanese in both the folder and the file name.
    for (const std::string name : {"карта.map", "niveau é.map", "地図/マップ.map"}) {
        SCOPED_TRACE(name);
        const std::string path = WriteTempFile(name, bytes);
        // The store is shared by all rounds, so without this reset the count of 1 from the
        // previous name would satisfy the check below.
        store_->Records(tessary::Sector).Count = 0;
        const LoadOutcome outcome = Load(path);
        ASSERT_FALSE(outcome.Refused());
        EXPECT_EQ(outcome.Size, static_cast<std::int64_t>(bytes.size()));
        EXPECT_TRUE(store_->CrcOk());
        EXPECT_EQ(observer_.log.front(), path);
        EXPECT_EQ(store_->Records(tessary::Sector).Count, 1);
    }
}

TEST_F(MapLoad, SizeTestAt171And172Bytes) {
    // A marker that no load here would produce: it must survive the refused file and be replaced
    // by the accepted one.
    store_->Records(tessary::Sector).Count = 77;
    const std::string small = WriteTempFile("171.map", std::vector<std::uint8_t>(171, 0));
    EXPECT_TRUE(Load(small).Refused());
    EXPECT_EQ(observer_.log, RefusedLog(small, "171", "171"));
    EXPECT_EQ(store_->Records(tessary::Sector).Count, 77) << "a refused file changes nothing";

    // 172 bytes, all counts 0, sky exponent outside 0..8 and a table length byte of 0: one byte
    // is left and the CRC covers the first 168 bytes.
    MapRecipe recipe;
    recipe.skyExponent = -1;
    recipe.storedTable = std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> bytes = WriteMap(recipe);
    // Cuts the file back to its first 171 bytes, dropping the trailer, and then adds the single
    // byte that makes it large enough.
    bytes.resize(171);
    bytes.push_back(0);
    const std::string exact = WriteTempFile("172.map", bytes);
    const LoadOutcome outcome = Load(exact);
    ASSERT_FALSE(outcome.Refused());
    // 172 bytes less the 171 consumed.
    EXPECT_EQ(store_->BytesLeft(), 1);
    // The last four bytes are left out by position, 172 - 4 = 168, even though three of them
    // belong to the part already consumed.
    EXPECT_EQ(store_->ComputedCrc, Crc32({bytes.data(), 168}));
    // Index 6 is the line after "XORing...". It fits only because the log starts over with each
    // load: the refused load above logged six lines of its own.
    EXPECT_EQ(observer_.log.at(6), "1 bytes left.");
    EXPECT_EQ(store_->Records(tessary::Sector).Count, 0);
}

#ifdef _WIN32

// The window's load shares the map with nobody while it reads it, as it was designed to; a read
// for the command line lets other readers in. Both keep writers out.
TEST_F(MapLoad, WhoElseMayOpenTheMapMeanwhile) {
    MapRecipe recipe;
    recipe.records[kSector] = {MakeRecord(kSector, 1, -1)};
    const std::string path = WriteTempFile("shared.map", WriteMap(recipe));
    struct Case {
        const char* label;
        // Access of the handle that is already open when the load starts.
        DWORD heldAccess;
        tessary::FileSharing sharing;
        bool loads;
    };
    // An exclusive load fails beside any open handle, even a reader. Sharing with readers
    // tolerates a handle that reads but not one that can write.
    for (const Case& c : {
             Case{"read beside a reader, exclusively", GENERIC_READ,
                  tessary::FileSharing::Exclusive, false},
             Case{"read beside a reader, with readers", GENERIC_READ,
                  tessary::FileSharing::WithReaders, true},
             Case{"read beside a writer, with readers", GENERIC_WRITE,
                  tessary::FileSharing::WithReaders, false},
         }) {
        // This handle shares both reading and writing, so a refusal can come only from the sharing
        // mode the loader itself asks for.
        const HANDLE held = CreateFileW(tessary::PathFromUtf8(path).c_str(), c.heldAccess,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.label;
        const LoadOutcome outcome = LoadMapFile(path, c.sharing, *store_, observer_);
        // Closed before the checks, so the next round starts with no other handle on the file.
        CloseHandle(held);
        EXPECT_EQ(!outcome.Refused(), c.loads) << c.label;
        // A load refused by sharing never opened the file and so reports -1, not the file's real
        // size.
        EXPECT_EQ(outcome.Size, c.loads ? static_cast<std::int64_t>(WriteMap(recipe).size()) : -1)
            << c.label;
    }
}

#endif

#ifndef _WIN32

// A pipe, named as the shell names one in `<(...)`: the window cannot measure it and refuses
// it, as designed; a read that takes it to its end gets every byte and measures it by them.
TEST_F(MapLoad, APipeIsRefusedByTheWindowAndReadWholeToItsEnd) {
    MapRecipe recipe;
    recipe.records[kWall] = {MakeRecord(kWall, 1, -1)};
    const std::vector<std::uint8_t> bytes = WriteMap(recipe);
    // Makes a pipe that already holds the whole map and returns its read end with a path to it.
    // The write end is closed, since a reader meets the end of the data only when no writer is
    // left.
    const auto pipeNamed = [&bytes] {
        std::array<int, 2> ends{};
        EXPECT_EQ(::pipe(ends.data()), 0);
        // Nobody reads yet, so the map must fit the pipe's buffer or this call would block.
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), std::ssize(bytes));
        ::close(ends[1]);
        // The path works only while the descriptor is open, so callers close it after the file has
        // been opened by name.
        return std::pair{ends[0], "/proc/self/fd/" + std::to_string(ends[0])};
    };

    const auto [refusedEnd, refusedPath] = pipeNamed();
    const LoadOutcome refused = Load(refusedPath);
    ::close(refusedEnd);
    EXPECT_TRUE(refused.Refused());
    EXPECT_EQ(observer_.log, RefusedLog(refusedPath, "-1", "-1"));

    // A fresh pipe, as the first one is closed and a pipe's bytes can be read only once.
    const auto [readEnd, readPath] = pipeNamed();
    tessary::ReadOnlyFile file(readPath, tessary::FileSharing::Exclusive,
                               tessary::Unseekable::ReadToEnd);
    ::close(readEnd);
    // The size is known only from the bytes read to the end, and it holds after the test's own
    // descriptor is closed.
    ASSERT_EQ(file.Size(), std::ssize(bytes));
    // The first argument only names the map here; the bytes come from the file already opened.
    const LoadOutcome read = tessary::LoadOpenedMapFile("piped", file, *store_, observer_);
    ASSERT_FALSE(read.Refused());
    EXPECT_EQ(read.BytesRead, std::ssize(bytes));
    EXPECT_TRUE(store_->CrcOk());
    EXPECT_TRUE(store_->HasMapSignature());
    EXPECT_EQ(store_->Records(tessary::Wall).Count, 1);
}

#endif

}  // namespace
}  // namespace testmap
