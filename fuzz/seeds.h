#pragma once

#include <cstddef>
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

// The longest input the matched-diff fuzzer is given (scripts/fuzz's max_len for it).
inline constexpr std::size_t kMatchSeedLimit = 16384;

// Inputs of the matched-diff fuzzer: each of maps (and a few grid levels of the test map
// writer) that fits kMatchSeedLimit, followed by edit scripts that erase, insert, swap, move
// and change records.
[[nodiscard]] std::vector<Seed> MatchSeeds(const std::vector<Seed>& maps);

// Documents as the hex view writes them, and a few that use what else the reader understands.
[[nodiscard]] std::vector<Seed> RtfSeeds();

}  // namespace tessary::fuzz
