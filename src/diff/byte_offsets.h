#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessary::dump {

// The offsets of the bytes a byte-by-byte difference flags, ascending: what the --bytes diff
// names, as text and as JSON.
template <std::size_t N>
[[nodiscard]] std::vector<std::int32_t> SetOffsets(const std::bitset<N>& bits) {
    std::vector<std::int32_t> offsets;
    for (std::size_t k = 0; k < N; ++k) {
        if (bits[k]) {
            offsets.push_back(static_cast<std::int32_t>(k));
        }
    }
    return offsets;
}

}  // namespace tessary::dump
