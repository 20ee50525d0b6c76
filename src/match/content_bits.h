#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/record_readings.h"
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
    // Adds the fields of an area that count towards content: those the reading compares that
    // name no record and that the game uses.
    void AddArea(const AreaReading& reading, fields::RecordArea area,
                 std::span<const ReferenceField> references);

    // The counts over the fields added, for the slots of two records.
    [[nodiscard]] ContentCounts Count(const RecordSlot& a, const RecordSlot& b) const;

  private:
    // The fields within one word are tested all at once: per word, each field's highest bit
    // (Top) and its other bits (Rest). Adding Rest to a word's Rest bits carries into a field's
    // highest bit exactly when one of its other bits is set, and never past it.
    std::array<std::uint64_t, kSlotWords> top_{};
    std::array<std::uint64_t, kSlotWords> rest_{};
    // The words that hold some field, in order: a wall's fill fewer than a sprite's.
    std::array<std::uint8_t, kSlotWords> words_{};
    std::size_t wordCount_ = 0;
    // A field that runs over from word Word into the next: its bits in each.
    struct StraddlingField {
        std::uint32_t Word = 0;
        std::uint64_t Low = 0;
        std::uint64_t High = 0;
    };
    std::vector<StraddlingField> straddling_;
};

}  // namespace tessary::match
