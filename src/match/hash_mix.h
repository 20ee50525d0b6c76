#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessary::match {

// Folds value into a running 64-bit hash: every bit of value reaches every bit of the result, so
// fingerprints of records that differ anywhere collide only by chance (about 2^-64 a pair).
[[nodiscard]] constexpr std::uint64_t MixHash(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ULL;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 31;
    hash *= 0x94D049BB133111EBULL;
    hash ^= hash >> 29;
    return hash;
}

// Odd factors, one per word of a sum of products (a record's words, its references): an odd
// factor is invertible modulo 2^64, so a sum changes whenever exactly one of its words does.
inline constexpr std::array<std::uint64_t, 16> kLaneFactors = [] {
    std::array<std::uint64_t, 16> factors{};
    for (std::size_t lane = 0; lane < factors.size(); ++lane) {
        factors[lane] = MixHash(0x1A9E, lane) | 1U;
    }
    return factors;
}();

}  // namespace tessary::match
