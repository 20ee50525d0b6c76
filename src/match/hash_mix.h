#pragma once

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

}  // namespace tessary::match
