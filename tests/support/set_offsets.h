#pragma once

#include <cstddef>
#include <vector>

namespace testmap {

// The offsets of the set entries of a byte-by-byte difference (one flag per byte), ascending,
// so that a test states which bytes differ as a short list.
std::vector<int> Offsets(const auto& bits) {
    std::vector<int> offsets;
    for (std::size_t k = 0; k < bits.size(); ++k) {
        if (bits[k]) {
            offsets.push_back(static_cast<int>(k));
        }
    }
    return offsets;
}

}  // namespace testmap
