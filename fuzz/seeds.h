#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessary::fuzz {

struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Maps from the test map writer that lead the decoder fuzzer into each of its paths at once:
// every sky table rule, negative and oversized counts, long extra records, files cut short.
[[nodiscard]] std::vector<Seed> MapSeeds();

// Documents as the hex view writes them, and a few that use what else the reader understands.
[[nodiscard]] std::vector<Seed> RtfSeeds();

}  // namespace tessary::fuzz
