#include "match/content_bits.h"

#include <algorithm>
#include <array>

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
        if (!layout.Compares(field) || field.unused || isReference) {
            continue;
        }
        FieldBits bits;
        const std::int32_t first = areaStart + field.bitOffset;
        bits.Word = static_cast<std::uint32_t>(first / 64);
        const std::int32_t end = std::min(field.bitOffset + field.bitWidth, areaEnd);
        for (std::int32_t bit = field.bitOffset; bit < end; ++bit) {
            const std::int32_t inSlot = areaStart + bit;
            const std::uint64_t mask = std::uint64_t{1} << (inSlot % 64);
            (inSlot / 64 == first / 64 ? bits.Low : bits.High) |= mask;
        }
        fields_.push_back(bits);
    }
}

ContentCounts ContentBits::Count(const RecordSlot& a, const RecordSlot& b) const {
    // One word more than a slot has, always 0, for the next word of a field in the last.
    std::array<std::uint64_t, kSlotWords + 1> either{};
    std::array<std::uint64_t, kSlotWords + 1> differing{};
    for (std::size_t word = 0; word < kSlotWords; ++word) {
        const std::uint64_t wordA = SlotWord(a, word);
        const std::uint64_t wordB = SlotWord(b, word);
        either[word] = wordA | wordB;
        differing[word] = wordA ^ wordB;
    }
    ContentCounts counts;
    for (const FieldBits& field : fields_) {
        const std::size_t low = field.Word;
        counts.Fields += ((either[low] & field.Low) | (either[low + 1] & field.High)) != 0 ? 1 : 0;
        counts.Differing +=
            ((differing[low] & field.Low) | (differing[low + 1] & field.High)) != 0 ? 1 : 0;
    }
    return counts;
}

}  // namespace tessary::match
