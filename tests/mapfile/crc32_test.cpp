#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "map_writer.h"
#include "mapfile/crc32_update.h"
#include "mapfile/running_crc.h"
#include "mapfile/unit_crc32.h"

namespace tessary {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CalcCRC32, KnownValues) {
    struct Case {
        std::string_view text;
        std::uint32_t crc;
    };
    const Case cases[] = {
        {"123456789", 0xCBF43926u},
        {"a", 0xE8B7BE43u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto bytes = Bytes(c.text);
        EXPECT_EQ(Unit_CRC32::CalcCRC32(bytes, static_cast<std::int32_t>(bytes.size())), c.crc);
    }
}

TEST(CalcCRC32, CountsOnlyTheFirstCountBytes) {
    const auto bytes = Bytes("123456789 and more");
    EXPECT_EQ(Unit_CRC32::CalcCRC32(bytes, 9), 0xCBF43926u);
}

TEST(CalcCRC32, CountOfZeroOrBelowGivesZero) {
    const auto bytes = Bytes("123456789");
    for (std::int32_t count : {0, -1, -100000}) {
        EXPECT_EQ(Unit_CRC32::CalcCRC32(bytes, count), 0u) << count;
    }
    EXPECT_EQ(Unit_CRC32::CalcCRC32({}, 0), 0u);
}

TEST(CalcCRC32, CountBeyondTheBufferStopsAtItsEnd) {
    const auto bytes = Bytes("123456789");
    EXPECT_EQ(Unit_CRC32::CalcCRC32(bytes, 1000), 0xCBF43926u);
}

TEST(CalcCRC32, AgreesWithBitwiseCrcOnAllByteValues) {
    std::vector<std::uint8_t> bytes(4096);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 131u) ^ (i >> 3));
    }
    EXPECT_EQ(Unit_CRC32::CalcCRC32(bytes, 4096), testmap::Crc32(bytes));
    EXPECT_EQ(Unit_CRC32::CalcCRC32Bytewise(bytes, 4096), testmap::Crc32(bytes));
}

// count bytes drawn from random.
std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Every way of computing the CRC, by name, with whether this processor can run it.
struct CrcWay {
    std::string id;  // the test's name
    std::string name;
    std::function<bool()> available;
    std::function<std::uint32_t(std::uint32_t, std::span<const std::uint8_t>)> update;
};

// Test names and failures show a way by its name rather than its bytes.
void PrintTo(const CrcWay& way, std::ostream* out) {
    *out << way.name;
}

const std::vector<CrcWay>& AllWays() {
    static const std::vector<CrcWay> ways = {
        {"Sliced", "sliced", [] { return true; }, Unit_CRC32::UpdateSliced},
        {"Carryless128", "carry-less, 128 bits", Unit_CRC32::HasCarrylessMultiply,
         Unit_CRC32::UpdateCarryless},
        {"Carryless256", "carry-less, 256 bits", Unit_CRC32::HasMidCarrylessMultiply,
         Unit_CRC32::UpdateMidCarryless},
        {"Carryless512", "carry-less, 512 bits", Unit_CRC32::HasWideCarrylessMultiply,
         Unit_CRC32::UpdateWideCarryless},
        {"Fastest", "the fastest this processor has", [] { return true; },
         Unit_CRC32::UpdateFastest},
    };
    return ways;
}

std::vector<CrcWay> AvailableWays() {
    std::vector<CrcWay> ways;
    std::ranges::copy_if(AllWays(), std::back_inserter(ways),
                         [](const CrcWay& way) { return way.available(); });
    return ways;
}

// Each way alone, against the table one byte at a time, on every length up to past four of the
// widest steps and a spread of longer ones, each at every alignment within 64 bytes: a fault in
// the tail after the last whole step, or in a load that assumes alignment, shows here. A way
// this processor cannot run is skipped, saying so.
class Crc32Way : public testing::TestWithParam<CrcWay> {};

TEST_P(Crc32Way, AgreesWithTheTableOnEveryLengthAndAlignment) {
    const CrcWay& way = GetParam();
    if (!way.available()) {
        GTEST_SKIP() << "this processor cannot run the CRC " << way.name;
    }
    std::mt19937 random(34);
    const std::vector<std::uint8_t> bytes = RandomBytes(random, 8192 + 64);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 1040; ++length) {
        lengths.push_back(length);
    }
    for (const std::size_t length : {2047u, 2048u, 4095u, 4096u, 4097u, 5000u, 8191u, 8192u}) {
        lengths.push_back(length);
    }
    int mismatches = 0;
    for (const std::size_t length : lengths) {
        for (std::size_t alignment = 0; alignment < 64; ++alignment) {
            const std::span<const std::uint8_t> piece(bytes.data() + alignment, length);
            const std::uint32_t start = static_cast<std::uint32_t>(random());
            if (way.update(start, piece) != Unit_CRC32::UpdateBytewise(start, piece) &&
                ++mismatches <= 5) {
                ADD_FAILURE() << "length " << length << ", alignment " << alignment
                              << ", start register " << start;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, Crc32Way, testing::ValuesIn(AllWays()),
                         [](const testing::TestParamInfo<CrcWay>& way) { return way.param.id; });

// Each way, and CalcCRC32 with the way it chooses, agrees with the byte-at-a-time reference on
// random bytes of every length up to several of the widest steps, at random alignments within
// 64 bytes, from random registers.
TEST(Crc32Ways, AgreeWithTheBytewiseReferenceOnRandomLengthsAndAlignments) {
    std::mt19937 random(20261216);
    const std::vector<std::uint8_t> bytes = RandomBytes(random, 4096 + 64);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 1100; ++length) {
        lengths.push_back(length);
    }
    for (int i = 0; i < 200; ++i) {
        lengths.push_back(1100 + random() % 3000);
    }
    for (const std::size_t length : lengths) {
        const std::span<const std::uint8_t> piece(bytes.data() + random() % 64, length);
        const auto count = static_cast<std::int32_t>(length);
        ASSERT_EQ(Unit_CRC32::CalcCRC32(piece, count), Unit_CRC32::CalcCRC32Bytewise(piece, count))
            << "length " << length;
    }
    for (const CrcWay& way : AvailableWays()) {
        SCOPED_TRACE(way.name);
        int mismatches = 0;
        for (const std::size_t length : lengths) {
            const std::size_t alignment = random() % 64;
            const std::span<const std::uint8_t> piece(bytes.data() + alignment, length);
            const std::uint32_t start = length % 3 == 0 ? 0xFFFFFFFFu : random();
            const std::uint32_t expected = Unit_CRC32::UpdateBytewise(start, piece);
            if (way.update(start, piece) != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "length " << length << ", alignment " << alignment
                              << ", start register " << start;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// The CRC taken up behind a walk equals the CRC of the same bytes at once, wherever the walk
// stops on its way and wherever it ends: short of one chunk, on a chunk's edge, past several,
// stepping back, or beyond the buffer.
TEST(RunningCrc, AgreesWithTheTableWhereverTheWalkStops) {
    struct Case {
        std::string_view name;
        std::vector<std::size_t> reached;
        std::size_t end;
    };
    const Case cases[] = {
        {"no step, end at 0", {}, 0},
        {"no step, end inside the first chunk", {}, 1000},
        {"short of one chunk", {100, 16000}, 16383},
        {"on a chunk's edge", {16384}, 16384},
        {"records of 100 bytes past several chunks", {}, 70000},
        {"a step back is ignored", {40000, 20000}, 50000},
        {"beyond the buffer", {90000, 200000}, 200000},
    };
    std::mt19937 random(35);
    const std::vector<std::uint8_t> bytes = RandomBytes(random, 100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit_CRC32::RunningCrc crc(bytes);
        std::vector<std::size_t> reached = c.reached;
        if (reached.empty()) {
            for (std::size_t offset = 100; offset < c.end; offset += 100) {
                reached.push_back(offset);
            }
        }
        for (const std::size_t offset : reached) {
            crc.Reach(offset);
        }
        const std::size_t end = std::min(c.end, bytes.size());
        EXPECT_EQ(crc.Finish(c.end),
                  Unit_CRC32::CalcCRC32Bytewise(bytes, static_cast<std::int32_t>(end)));
    }
}

// The real maps beside the project, whole and in random pieces: every way agrees with the
// reference, and the whole file's CRC is the one its trailer holds.
TEST(Crc32Ways, AgreeWithTheBytewiseReferenceOnTheRealMaps) {
    const std::string folder = testmap::SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    std::mt19937 random(7);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".map") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> file = testmap::ReadFileBytes(entry.path().string());
        ASSERT_GT(file.size(), 4u);
        const auto crcCount = static_cast<std::int32_t>(file.size() - 4);
        const std::uint32_t stored = file[file.size() - 4] | (file[file.size() - 3] << 8) |
                                     (file[file.size() - 2] << 16) |
                                     (static_cast<std::uint32_t>(file.back()) << 24);
        EXPECT_EQ(Unit_CRC32::CalcCRC32Bytewise(file, crcCount), stored);
        EXPECT_EQ(Unit_CRC32::CalcCRC32(file, crcCount), stored);
        for (const CrcWay& way : AvailableWays()) {
            SCOPED_TRACE(way.name);
            for (int piece = 0; piece < 20; ++piece) {
                const std::size_t first = random() % file.size();
                const std::size_t length = random() % (file.size() - first + 1);
                const std::span<const std::uint8_t> bytes(file.data() + first, length);
                EXPECT_EQ(way.update(0xFFFFFFFFu, bytes),
                          Unit_CRC32::UpdateBytewise(0xFFFFFFFFu, bytes))
                    << "bytes " << first << " to " << first + length;
            }
        }
    }
}

}  // namespace
}  // namespace tessary
