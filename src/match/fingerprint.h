#pragma once

#include <cstddef>
#include <cstdint>

#include "match/hash_mix.h"

// A record's fingerprint, equal for two records that hold the same with their references read
// as tokens. What a record holds besides its references is hashed on its own, once (a digest's
// Plain); each reference's token is multiplied by its slot's factor and the products summed,
// so that a record's references are read side by side and two records that differ in exactly
// one token always sum apart; the sum is mixed into the plain hash once, at the end. The sum
// may be gathered in parts: the digest adds the tokens no matching changes once, a round the
// rest.
namespace tessary::match {

// A reference's part of its record's sum.
[[nodiscard]] inline std::uint64_t TokenTerm(std::uint64_t token, std::size_t slot) {
    return token * kLaneFactors[slot % kLaneFactors.size()];
}

[[nodiscard]] inline std::uint64_t Fingerprint(std::uint64_t plain, std::uint64_t tokenSum) {
    return MixHash(plain, tokenSum);
}

}  // namespace tessary::match
