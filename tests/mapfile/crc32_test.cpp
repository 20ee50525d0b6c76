#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "map_writer.h"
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
}

}  // namespace
}  // namespace tessary
