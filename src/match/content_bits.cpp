#include "match/content_bits.h"

#include <algorithm>
#include <bit>

namespace tessary::match {

void ContentBits::AddArea(const AreaLayout& layout, fields::RecordArea area,
                          std::span<const ReferenceField> references) {
    const std::int32_t areaStart = area == fields::RecordArea::Base ? 0 : kBaseAreaSize * 8;
    // Bits past the layout's size read as 0 (fields::ReadField), so they never count.
    const std::int32_t areaEnd = layout.Size * 8;
    for (const fields::FieldInfo& field : layout.Fields) {
        const bool isReference = std::ranges::any_of(references, [&](const ReferenceField& ref) {
            return ref.Area == area && ref.Field == &field;
        });
        const std::int32_t end = std::min(field.bitOffset + field.bitWidth, areaEnd);
        if (!layout.Compares(field) || field.unused || isReference || end <= field.bitOffset) {
            continue;
        }
        const std::int32_t first = areaStart + field.bitOffset;
        const std::int32_t last = areaStart + end - 1;
        const auto bitsFrom = [](std::int32_t from, std::int32_t to) {
            // Bits from..to of one word, counted within it.
            const std::uint64_t upTo =
                to % 64 == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to % 64 + 1)) - 1;
            return upTo & ~((std::uint64_t{1} << (from % 64)) - 1);
        };
        const auto word = static_cast<std::size_t>(first / 64);
        if (first / 64 == last / 64) {
            words_.at(word).All |= bitsFrom(first, last);
            words_.at(word).Highest |= std::uint64_t{1} << (last % 64);
        } else {
            split_.push_back(
                {static_cast<std::uint32_t>(word), bitsFrom(first, 63), bitsFrom(0, last % 64)});
        }
    }
}

namespace {

// How many of the fields that lie within a word have a bit set in bits.
int FieldsSet(std::uint64_t bits, std::uint64_t all, std::uint64_t highest) {
    const std::uint64_t below = all & ~highest;
    const std::uint64_t set = bits & all;
    return std::popcount((((set & below) + below) | set) & highest);
}

}  // namespace

ContentCounts ContentBits::Count(const RecordSlot& a, const RecordSlot& b) const {
    ContentCounts counts;
    for (std::size_t word = 0; word < kSlotWords; ++word) {
        const std::uint64_t wordA = SlotWord(a, word);
        const std::uint64_t wordB = SlotWord(b, word);
        const WordFields& fields = words_[word];
        counts.Fields += FieldsSet(wordA | wordB, fields.All, fields.Highest);
        counts.Differing += FieldsSet(wordA ^ wordB, fields.All, fields.Highest);
    }
    for (const SplitField& field : split_) {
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
