/*
 * Sets header values by raw file offset or through the recipe's own members, and compares the
 * names and texts the header reader reports. The first test lays one case's bytes over a default
 * recipe, so that its map and the plain one should differ in a single value. The second checks the
 * order of the rows and their total number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "diff/header_diff.h"
#include "fields/header_fields.h"
#include "map_editor.h"
#include "map_writer.h"

// Every header value under its name, read from maps the test writer puts that value into, and
// each one alone changed shows in the header diff under that name.
namespace testmap {
namespace {

using tessary::fields::HeaderFieldValue;
using tessary::fields::HeaderFieldValues;

struct HeaderCase {
    std::string name;
    std::vector<std::pair<int, std::uint8_t>> bytes;  // descrambled, by file offset
    std::string text;                                 // the value as --fields writes it
};

// Splits a value into offset and byte pairs, lowest byte first: 1536 is 0x0600, so at offset 18 it
// gives 0x00 at 18 and 0x06 at 19. Size must not exceed 4, as a 32-bit value cannot be shifted by
// 32.
std::vector<std::pair<int, std::uint8_t>> Little(int offset, std::uint32_t value, int size) {
    std::vector<std::pair<int, std::uint8_t>> bytes;
    for (int k = 0; k < size; ++k) {
        bytes.emplace_back(offset + k, static_cast<std::uint8_t>(value >> (8 * k)));
    }
    return bytes;
}

// Works on its own copy, which resize pads with zero bytes or cuts to size. Each byte becomes two
// upper-case digits, high half first.
std::string HexOf(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size, 0);
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        constexpr const char* kDigits = "0123456789ABCDEF";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

// The result points into the given vector and is valid only as long as that vector is; an unknown
// name gives null.
const HeaderFieldValue* Find(const std::vector<HeaderFieldValue>& values, const std::string& name) {
    for (const HeaderFieldValue& value : values) {
        if (value.Name == name) {
            return &value;
        }
    }
    return nullptr;
}

TEST(HeaderFields, NameEveryValueAndDiffEachAlone) {
    // Each value must differ from the plain map's, or the diff would be empty. Name and Pad set
    // their first and last bytes, 43 and 106, 119 and 170, so a range one byte short at either end
    // changes the text.
    const std::vector<HeaderCase> cases = {
        {"StartX", Little(6, static_cast<std::uint32_t>(-4082), 4), "-4082"},
        {"StartY", Little(10, 111219, 4), "111219"},
        {"StartZ", Little(14, static_cast<std::uint32_t>(-20480), 4), "-20480"},
        {"StartAngle", Little(18, 1536, 2), "1536"},
        {"StartSector", Little(20, 55, 2), "55"},
        {"Visibility", Little(24, 800, 4), "800"},
        {"SongId", Little(28, 0x7474614D, 4), "1953784141"},
        {"ParallaxType", Little(32, 2, 1), "2"},
        {"Name", {{43, 'C'}, {44, 'o'}, {106, 0x7F}}, HexOf({'C', 'o'}, 63) + "7F"},
        {"Pad", {{119, 'X'}, {120, 'm'}, {121, 'P'}, {170, 1}}, HexOf({'X', 'm', 'P'}, 51) + "01"},
    };
    const MapRecipe plain;
    const auto before = MapOf(plain);
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapRecipe recipe;
        recipe.headerBytes = c.bytes;
        const auto map = MapOf(recipe);
        const std::vector<HeaderFieldValue> values = HeaderFieldValues(map->Header);
        const HeaderFieldValue* value = Find(values, c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Text(), c.text);
        const auto differences = tessary::diff::DiffHeaders(before->Header, map->Header);
        // Asserted because the lines below index the first element.
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].Name(), c.name);
        EXPECT_EQ(differences[0].B, *value);
        // The temporary vector lives until the comparison ends, as long as the pointer from Find
        // is used.
        EXPECT_EQ(differences[0].A, *Find(HeaderFieldValues(before->Header), c.name));
    }
}

// The sky's exponent, the revisions, the counts and the extra lengths, which the writer sets
// itself, in the window's order.
TEST(HeaderFields, KeepTheWindowsRowsAndTheirValues) {
    MapRecipe recipe;
    recipe.skyExponent = 3;
    recipe.revisions = 42;
    recipe.extraLengths = {60, 24, 56};
    const auto map = MapOf(recipe);
    std::vector<std::string> lines;
    for (const HeaderFieldValue& value : HeaderFieldValues(map->Header)) {
        if (!value.IsBytes()) {
            lines.push_back(std::string(value.Name) + " " + value.Text());
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"StartX 0", "StartY 0", "StartZ 0", "StartAngle 0",
                                               "StartSector 0", "SkyExponent 3", "Visibility 0",
                                               "SongId 0", "ParallaxType 0", "MapRevisions 42",
                                               "NumSectors 0", "NumWalls 0", "NumSprites 0",
                                               "xsector 60", "xwall 24", "xsprite 56"}));
    // The two added are the byte values the loop skipped: 16 rows and 2 make 18 names.
    EXPECT_EQ(tessary::fields::HeaderFieldNames().size(), lines.size() + 2);
}

}  // namespace
}  // namespace testmap
