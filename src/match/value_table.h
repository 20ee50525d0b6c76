#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessary::match {

// The distinct values of a sequence, each in a place of its own: an open-addressing table of
// at least twice as many places as values, probed linearly from a place a multiplicative hash
// of the value picks. An empty place holds 0, so the value 0 has the place after the table's.
class ValueTable {
  public:
    static constexpr std::int32_t kNowhere = -1;

    // Fills the table with sequence's values; placeOf receives each element's place.
    ValueTable(std::span<const std::uint64_t> sequence, std::vector<std::int32_t>& placeOf) {
        std::size_t places = 16;
        int bits = 4;
        while (places < 2 * sequence.size()) {
            places *= 2;
            ++bits;
        }
        mask_ = places - 1;
        shift_ = 64 - bits;
        values_.assign(places, 0);
        placeOf.resize(sequence.size());
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            const std::uint64_t value = sequence[i];
            std::size_t place = ZeroPlace();
            holdsZero_ = holdsZero_ || value == 0;
            if (value != 0) {
                place = Start(value);
                while (values_[place] != 0 && values_[place] != value) {
                    place = (place + 1) & mask_;
                }
                values_[place] = value;
            }
            placeOf[i] = static_cast<std::int32_t>(place);
        }
    }

    // One more than the highest place.
    [[nodiscard]] std::size_t Places() const { return values_.size() + 1; }

    // The place of value, or kNowhere when the sequence does not hold it.
    [[nodiscard]] std::int32_t Find(std::uint64_t value) const {
        if (value == 0) {
            return holdsZero_ ? static_cast<std::int32_t>(ZeroPlace()) : kNowhere;
        }
        for (std::size_t place = Start(value); values_[place] != 0; place = (place + 1) & mask_) {
            if (values_[place] == value) {
                return static_cast<std::int32_t>(place);
            }
        }
        return kNowhere;
    }

  private:
    // The top bits of the product: every bit of value moves them, so records' fingerprints
    // and small numbers alike spread over the table.
    [[nodiscard]] std::size_t Start(std::uint64_t value) const {
        return static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    [[nodiscard]] std::size_t ZeroPlace() const { return values_.size(); }

    std::size_t mask_ = 0;
    int shift_ = 60;
    bool holdsZero_ = false;
    std::vector<std::uint64_t> values_;
};

}  // namespace tessary::match
