/*
 * Checks the text that describes one byte of a record: the byte's place, then the fields that
 * share the byte, with their bits and values. A table of cases runs over hand-built wall and xwall
 * bytes, and a second set of bytes stands for the other panel where the case compares.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "inspect/cell_fields.h"

namespace tessary {
namespace {

struct CellCase {
    std::string name;
    ObjectKind kind;
    RecordArea area;
    std::int32_t byteOffset;
    bool comparing;
    std::string text;
};

// A wall's base record with a picnum of 0x2120, a shade of -8 and a second panel's wall whose
// picnum is 7; an xwall whose first bytes hold reference 0x1234, state 1 and busy 0x10000.
TEST(CellFields, NameTheFieldsOfAByteWithTheirBitsAndValues) {
    std::array<std::uint8_t, 32> wall{};
    // The low byte comes first, so 0x20 and 0x21 read as 0x20 + 0x21 * 256 = 8480, the picnum in
    // the expected text.
    wall[16] = 0x20;
    wall[17] = 0x21;
    // As a signed byte, 0xF8 is 248 - 256 = -8.
    wall[20] = 0xF8;
    std::array<std::uint8_t, 32> otherWall = wall;
    otherWall[16] = 7;
    otherWall[17] = 0;
    // Bits, lowest first: reference 0-13, state 14, busy 15-31.
    const std::uint32_t packed = 0x1234u | 1u << 14 | 0x10000u << 15;
    std::array<std::uint8_t, 24> xwall{};
    // The packed value is 0x80005234, stored lowest byte first as 34 52 00 80. Byte 1 therefore
    // holds bits 8-15: the top six bits of reference, the state bit and the lowest bit of busy,
    // which is why three fields are named for it.
    for (std::size_t i = 0; i < 4; ++i) {
        xwall[i] = static_cast<std::uint8_t>(packed >> (8 * i));
    }
    const std::array<std::uint8_t, 24> otherXwall{};

    const CellCase cases[] = {
        {"a byte of a 16-bit field", Wall, RecordArea::Base, 16, false,
         "wall base byte 16 (0x10)\npicnum, bits 128-143: 8480"},
        {"its other byte, compared", Wall, RecordArea::Base, 17, true,
         "wall base byte 17 (0x11)\npicnum, bits 128-143: 8480 (other panel: 7)"},
        {"a negative field", Wall, RecordArea::Base, 20, true,
         "wall base byte 20 (0x14)\nshade, bits 160-167: -8 (other panel: -8)"},
        {"three bit-packed fields in one byte", Wall, RecordArea::Extra, 1, false,
         "wall extra byte 1 (0x01)\nreference, bits 0-13: 4660; rewritten on load\n"
         "state, bit 14: 1\nbusy, bits 15-31: 65536; rewritten on load"},
        {"bit-packed fields compared", Wall, RecordArea::Extra, 1, true,
         "wall extra byte 1 (0x01)\nreference, bits 0-13: 4660 (other panel: 0); rewritten on "
         "load\nstate, bit 14: 1 (other panel: 0)\nbusy, bits 15-31: 65536 (other panel: 0); "
         "rewritten on load"},
        {"past the area's end", Wall, RecordArea::Base, 32, false, ""},
        {"before its start", Wall, RecordArea::Base, -1, false, ""},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool base = c.area == RecordArea::Base;
        const std::span<const std::uint8_t> own =
            base ? std::span<const std::uint8_t>(wall) : std::span<const std::uint8_t>(xwall);
        std::optional<std::span<const std::uint8_t>> other;
        // Only a filled optional brings in the other panel's values. They are shown even when
        // equal, as the shade of -8 is.
        if (c.comparing) {
            other = base ? std::span<const std::uint8_t>(otherWall)
                         : std::span<const std::uint8_t>(otherXwall);
        }
        EXPECT_EQ(CellFieldsText(c.kind, c.area, c.byteOffset, own, other), c.text);
    }
}

}  // namespace
}  // namespace tessary
