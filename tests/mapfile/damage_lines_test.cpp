#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "decode_fixture.h"
#include "mapfile/damage_lines.h"

namespace testmap {
namespace {

// A decoded file's damage as the reports name it after a map's name, in their order (the CRC
// first, though the log says it last), each line one the load's log holds too.
struct DamageCase {
    const char* name;
    bool corruptCrc;
    std::size_t keptBytes;  // the file is cut to this size; 0 keeps it whole
    const char* prefix;
    std::vector<std::string> lines;
};

class DamageLines : public DecodeFixture {};

TEST_F(DamageLines, NameTheDamageInTheLogsWords) {
    const std::vector<DamageCase> cases = {
        {"read whole", false, 0, "A: ", {}},
        {"bad CRC", true, 0, "A: ", {"A: CRC BAD"}},
        {"bad CRC, no prefix", true, 0, "", {"CRC BAD"}},
        {"cut short", false, 200, "B: ", {"B: CRC BAD", "B: Unexpected end of file"}},
    };
    for (const DamageCase& c : cases) {
        MapRecipe recipe = MixedMap();
        recipe.corruptCrc = c.corruptCrc;
        std::vector<std::uint8_t> file = WriteMap(recipe);
        if (c.keptBytes > 0) {
            ASSERT_LT(c.keptBytes, file.size()) << c.name;
            file.resize(c.keptBytes);
        }
        const tessary::Map& map = Decode(file);
        const std::vector<std::string> lines = tessary::DamageLines(map, c.prefix);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(map.Damaged(), !lines.empty()) << c.name;
        for (const std::string& line : lines) {
            const std::string logLine = line.substr(std::string(c.prefix).size());
            EXPECT_EQ(std::ranges::count(observer_.log, logLine), 1) << c.name << ": " << line;
        }
    }
}

}  // namespace
}  // namespace testmap
