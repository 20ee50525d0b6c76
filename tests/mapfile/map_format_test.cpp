/*
 * Pins three byte-level rules of the map format to worked values: the record base per kind and
 * revision, the running XOR and little-endian reads.
 */
#include <gtest/gtest.h>

#include "mapfile/map_format.h"

namespace tessary::mapformat {
namespace {

TEST(MapLayout, RecordBasesFromRevisionLowByte) {
    struct Case {
        std::uint8_t r, sector, wall, sprite;
    };
    // The sector column is R * 0x28 modulo 256: R = 7 gives 0x118, kept as 0x18. Only that row
    // tells wall from sprite.
    const Case cases[] = {
        {0, 0x00, 0x4D, 0x4D}, {1, 0x28, 0x6D, 0x6D},   {2, 0x50, 0x5D, 0x5D},
        {7, 0x18, 0x5D, 0x7D}, {255, 0xD8, 0xDD, 0xDD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R = " << int(c.r));
        EXPECT_EQ(RecordBase(Sector, c.r), c.sector);
        EXPECT_EQ(RecordBase(Wall, c.r), c.wall);
        EXPECT_EQ(RecordBase(Sprite, c.r), c.sprite);
    }
}

TEST(MapLayout, RollingXorWrapsAt256) {
    std::uint8_t bytes[4] = {0x00, 0x00, 0xFF, 0x10};
    // Works in place; the XOR value grows by one per byte, here 0xFE, 0xFF, 0x00, 0x01.
    Descramble(bytes, bytes, 4, 0xFE);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);  // 0xFF ^ 0x00
    EXPECT_EQ(bytes[3], 0x11);  // 0x10 ^ 0x01
}

TEST(MapLayout, LittleEndianReads) {
    const std::uint8_t bytes[] = {0x3D, 0x2C, 0x1B, 0x0A};
    EXPECT_EQ(ReadUInt32(bytes), 0x0A1B2C3Du);
    const std::uint8_t minusOne[] = {0xFF, 0xFF};
    EXPECT_EQ(ReadInt16(minusOne), -1);
    const std::uint8_t big[] = {0x00, 0x80};
    EXPECT_EQ(ReadInt16(big), -32768);
}

}  // namespace
}  // namespace tessary::mapformat
