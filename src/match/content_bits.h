#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "match/record_layouts.h"
#include "match/slot_words.h"

// What a record holds itself, field by field, as bits of its slot's words: a comparison of two
// records that tells how many of those fields hold something and how many differ reads whole
// words under masks, rather than each field's value, since the likeness of every pair a gap
// may pair is asked for in every round.
namespace tessary::match {

// How many of the fields that make a record's content hold something (a value other than 0)
// in either of two records, and how many of those differ.
struct ContentCounts {
    std::int32_t Fields = 0;
    std::int32_t Differing = 0;
};

class ContentBits {
  public:
    // Adds the fields of an area that count towards content: those the layout compares that
    // name no record and that the game uses.
    void AddArea(const AreaLayout& layout, fields::RecordArea area,
                 std::span<const ReferenceField> references);

    // The counts over the fields added, for the slots of two records.
    [[nodiscard]] ContentCounts Count(const RecordSlot& a, const RecordSlot& b) const;

  private:
    // A field's bits: those in word Word, and those that run over into the next word. A field
    // of at most 32 bits spans at most two words.
    struct FieldBits {
        std::uint32_t Word = 0;
        std::uint64_t Low = 0;
        std::uint64_t High = 0;
    };
    std::vector<FieldBits> fields_;
};

}  // namespace tessary::match
