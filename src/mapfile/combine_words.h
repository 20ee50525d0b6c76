#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tessary::mapformat {

// One piece of CombineWords: Word bytes at offset.
template <typename Word, std::size_t kOffset, typename Operation>
void CombineWord(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* pattern,
                 Operation operation) {
    Word word{};
    Word with{};
    std::memcpy(&word, source + kOffset, sizeof word);
    std::memcpy(&with, pattern + kOffset, sizeof with);
    word = static_cast<Word>(operation(word, with));
    std::memcpy(destination + kOffset, &word, sizeof word);
}

// destination[j] = source[j] op pattern[j] for j below kLength, eight bytes at a time, then four,
// then one. Both operations work byte for byte, so the words' byte order does not matter. The
// pieces are written out at compile time, so that the compiler sees a fixed run of loads and
// stores and merges them into vector operations.
template <std::size_t kLength, typename Operation>
void CombineWords(std::uint8_t* destination, const std::uint8_t* source,
                  const std::uint8_t* pattern, Operation operation) {
    constexpr std::size_t kWords = kLength / 8;
    constexpr std::size_t kHalfWords = (kLength % 8) / 4;
    constexpr std::size_t kBytes = kLength % 4;
    [&]<std::size_t... kWord>(std::index_sequence<kWord...>) {
        (CombineWord<std::uint64_t, 8 * kWord>(destination, source, pattern, operation), ...);
    }
    (std::make_index_sequence<kWords>{});
    [&]<std::size_t... kHalfWord>(std::index_sequence<kHalfWord...>) {
        (CombineWord<std::uint32_t, 8 * kWords + 4 * kHalfWord>(destination, source, pattern,
                                                                operation),
         ...);
    }
    (std::make_index_sequence<kHalfWords>{});
    [&]<std::size_t... kByte>(std::index_sequence<kByte...>) {
        (CombineWord<std::uint8_t, 8 * kWords + 4 * kHalfWords + kByte>(destination, source,
                                                                        pattern, operation),
         ...);
    }
    (std::make_index_sequence<kBytes>{});
}

}  // namespace tessary::mapformat
