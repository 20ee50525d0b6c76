#include "match/content_bits.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tessary::match {

void ContentBits::AddArea(const AreaReading& reading, fields::RecordArea area,
                          std::span<const ReferenceField> references) {
    const std::int32_t areaStart = area == fields::RecordArea::Base ? 0 : kBaseAreaSize * 8;
    // Bits past the reading's size read as 0 (fields::ReadField), so they never count.
    const std::int32_t areaEnd = reading.Size * 8;
    for (const fields::FieldInfo& field : reading.Fields) {
        const bool isReference = std::ranges::any_of(references, [&](const ReferenceField& ref) {
            return ref.Area == area && ref.Field == &field;
        });
        const std::int32_t end = std::min(field.bitOffset + field.bitWidth, areaEnd);
        if (!reading.Compares(field) || field.unused || isReference || end <= field.bitOffset) {
            continue;
        }
        const std::int32_t first = areaStart + field.bitOffset;
        const std::int32_t last = areaStart + end - 1;
        const auto bitsUpTo = [](std::int32_t from, std::int32_t to) {  // [from, to) in a word
            return (to - from == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to - from)) - 1)
                   << from;
        };
        const auto word = static_cast<std::size_t>(first / 64);
        if (last / 64 == first / 64) {
            top_[word] |= std::uint64_t{1} << (last % 64);
            rest_[word] |= bitsUpTo(first % 64, last % 64);
        } else {
            straddling_.push_back({static_cast<std::uint32_t>(word), bitsUpTo(first % 64, 64),
                                   bitsUpTo(0, last % 64 + 1)});
        }
    }
    wordCount_ = 0;
    for (std::size_t word = 0; word < kSlotWords; ++word) {
        if (top_[word] != 0) {
            words_[wordCount_++] = static_cast<std::uint8_t>(word);
        }
    }
}

namespace {

// How many of the fields given by top and rest hold a bit set in value.
[[nodiscard]] std::int32_t NonZeroFields(std::uint64_t value, std::uint64_t top,
                                         std::uint64_t rest) {
    return std::popcount((((value & rest) + rest) | value) & top);
}

}  // namespace

// The likeness of every pair a gap may pair asks for these counts, in every round: where the
// loader can pick a version by the processor, GCC makes one with the population count
// instruction too (x86-64 before it had none; the default version counts bits in software).
// Clang 14 leaves a member function's versions without the symbol its callers link to.
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
[[gnu::target_clones("popcnt", "default")]]
#endif
ContentCounts
ContentBits::Count(const RecordSlot& a, const RecordSlot& b) const {
    ContentCounts counts;
    for (std::size_t at = 0; at < wordCount_; ++at) {
        const std::size_t word = words_[at];
        const std::uint64_t wordA = SlotWord(a, word);
        const std::uint64_t wordB = SlotWord(b, word);
        counts.Fields += NonZeroFields(wordA | wordB, top_[word], rest_[word]);
        counts.Differing += NonZeroFields(wordA ^ wordB, top_[word], rest_[word]);
    }
    for (const StraddlingField& field : straddling_) {
        const std::uint64_t lowA = SlotWord(a, field.Word) & field.Low;
        const std::uint64_t lowB = SlotWord(b, field.Word) & field.Low;
        const std::uint64_t highA = SlotWord(a, field.Word + 1) & field.High;
        const std::uint64_t highB = SlotWord(b, field.Word + 1) & field.High;
        counts.Fields += (lowA | lowB | highA | highB) != 0 ? 1 : 0;
        counts.Differing += ((lowA ^ lowB) | (highA ^ highB)) != 0 ? 1 : 0;
    }
    return counts;
}

}  // namespace tessary::match
